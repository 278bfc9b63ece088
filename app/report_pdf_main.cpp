// quandel-report-pdf: turns the design report's HTML (as quandel-calc --report writes it) into a one-page
// A4 PDF with the same code the window uses. It shows nothing, so it runs on Qt's offscreen platform
// whether or not there is a display.
// Usage: quandel-report-pdf REPORT.html OUTPUT.pdf
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

#include "ui/pdf/report_pdf.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quandel-report-pdf REPORT.html OUTPUT.pdf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString input = QString::fromLocal8Bit(argv[1]);
  QFile file(input);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "quandel-report-pdf: cannot read '%s': %s\n", argv[1], qPrintable(file.errorString()));
    return 1;
  }
  const QString html = QString::fromUtf8(file.readAll());
  QString error;
  if (!quandel::WriteReportPdf(html, argv[2], &error)) {
    std::fprintf(stderr, "quandel-report-pdf: cannot write '%s': %s\n", argv[2], error.toUtf8().constData());
    return 1;
  }
  return 0;
}
