// The design report (the HTML of report/report_html.h) on paper: Qt's rich text lays the HTML out, and each
// inline SVG picture (the waveform, the core) is rendered by QSvgRenderer into an image that the document
// holds as a resource, since rich text cannot show SVG. The page is laid out in CSS pixels (96 to the inch)
// whatever the device, and scaled down as a whole when it would not fit one page; a report that would have to
// shrink below kSmallestReportScale to fit one page stays at that scale and takes further pages instead, so
// that it stays readable and loses nothing.
#pragma once

#include <QImage>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace quandel {

// The smallest scale a report is shrunk to so as to fit one page (its 7.5 pt text then prints at 6 pt).
inline constexpr double kSmallestReportScale = 0.8;

// The report as a rich-text document, its pictures among its resources; default font DejaVu Sans.
class ReportDocument {
 public:
  explicit ReportDocument(const QString& html);
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;

  QTextDocument& document() { return *document_; }
  // How many SVG pictures became images.
  int pictureCount() const { return pictures_; }
  // The <title> of the HTML.
  QString title() const;

  // Paints the report from the current page of `device` on, which `painter` is active on: the page's
  // printable width in CSS pixels, scaled down until it fits the printable height, but not below
  // kSmallestReportScale: a longer report goes on over further pages (the lines and table rows that would
  // cross a page's foot start the next page). Returns the scale used (1 when it fits as it is); 0 when the
  // page has no printable area.
  double Paint(QPainter& painter, QPagedPaintDevice& device);
  // How many pages the last Paint filled.
  int pageCount() const { return pages_; }

 private:
  QImage layoutDevice_;  // a 96-dpi device for the layout's font metrics
  std::unique_ptr<QTextDocument> document_;
  int pictures_ = 0;
  int pages_ = 0;
};

// The page the report is made for: A4 with 10 mm margins.
void SetReportPage(QPagedPaintDevice& device);

// Writes `html` as an A4 PDF to `path` (one page when it fits, ReportDocument::Paint) (the file system's own bytes): the PDF is made in memory and
// written by the one atomic path of platform/file_store.h, so the file is replaced only once the PDF is
// complete, and never when it is no regular file or is protected against writing. false with `error`
// (Russian) set when it cannot be written.
bool WriteReportPdf(const QString& html, const std::string& path, QString* error);

}  // namespace quandel
