#include "ui/pdf/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "report/report_input.h"

namespace quandel {

namespace {

// CSS pixels to the inch: the unit of the HTML's picture sizes.
constexpr double kCssDpi = 96;
constexpr double kMetresPerInch = 0.0254;
// Pictures are rendered at this many image pixels per CSS pixel (384 dpi on paper).
constexpr double kPictureOversampling = 4;
// The largest picture side rendered, image pixels: an absurd size in the HTML costs no memory.
constexpr double kLargestPictureSide = 4096;
constexpr double kPageMarginMm = 10;
constexpr double kDefaultFontPt = 7.5;
constexpr int kFitPasses = 6;
constexpr char kPictureScheme[] = "quandel-picture";

// A number attribute of an SVG's root tag; 0 when absent or not a positive number.
double RootAttribute(const QString& rootTag, const char* name) {
  const QRegularExpression pattern(QStringLiteral("\\s%1\\s*=\\s*\"([0-9.]+)(px)?\"").arg(QLatin1String(name)));
  const QRegularExpressionMatch match = pattern.match(rootTag);
  if (!match.hasMatch()) return 0;
  bool ok = false;
  const double value = match.captured(1).toDouble(&ok);
  return ok && value > 0 && std::isfinite(value) ? value : 0;
}

QImage RenderPicture(const QByteArray& svg, QSizeF sizePx) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return QImage();
  if (sizePx.isEmpty()) sizePx = renderer.defaultSize();
  const double scale = std::fmin(kPictureOversampling,
                                 kLargestPictureSide / std::fmax(1.0, std::fmax(sizePx.width(), sizePx.height())));
  const QSize pixels(static_cast<int>(std::ceil(sizePx.width() * scale)),
                     static_cast<int>(std::ceil(sizePx.height() * scale)));
  if (pixels.isEmpty()) return QImage();
  QImage image(pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  return image;
}

}  // namespace

ReportDocument::ReportDocument(const QString& html)
    : layoutDevice_(1, 1, QImage::Format_RGB32), document_(std::make_unique<QTextDocument>()) {
  const int dotsPerMetre = static_cast<int>(std::lround(kCssDpi / kMetresPerInch));
  layoutDevice_.setDotsPerMeterX(dotsPerMetre);
  layoutDevice_.setDotsPerMeterY(dotsPerMetre);
  document_->documentLayout()->setPaintDevice(&layoutDevice_);
  document_->setDocumentMargin(0);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(kDefaultFontPt);
  document_->setDefaultFont(font);

  // Every <svg>...</svg> becomes an <img> of the same size whose image is the rendered picture.
  QString richText;
  std::vector<std::pair<QUrl, QImage>> images;
  qsizetype position = 0;
  while (true) {
    const qsizetype start = html.indexOf(QLatin1String("<svg"), position);
    if (start < 0) break;
    const qsizetype close = html.indexOf(QLatin1String("</svg>"), start);
    const qsizetype tagEnd = html.indexOf(QLatin1Char('>'), start);
    if (close < 0 || tagEnd < 0) break;
    const qsizetype end = close + 6;
    const QString rootTag = html.mid(start, tagEnd - start);
    const QSizeF size(RootAttribute(rootTag, "width"), RootAttribute(rootTag, "height"));
    const QImage image = RenderPicture(html.mid(start, end - start).toUtf8(), size);
    richText += html.mid(position, start - position);
    if (!image.isNull()) {
      const QUrl url(QStringLiteral("%1:%2").arg(QLatin1String(kPictureScheme)).arg(pictures_++));
      const QSizeF shown = size.isEmpty() ? QSizeF(image.size()) / kPictureOversampling : size;
      richText += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                      .arg(url.toString())
                      .arg(shown.width(), 0, 'f', 2)
                      .arg(shown.height(), 0, 'f', 2);
      images.emplace_back(url, image);
    }
    position = end;
  }
  richText += html.mid(position);
  document_->setHtml(richText);
  for (const auto& [url, image] : images) document_->addResource(QTextDocument::ImageResource, url, image);
  document_->markContentsDirty(0, document_->characterCount());
}

QString ReportDocument::title() const { return document_->metaInformation(QTextDocument::DocumentTitle); }

double ReportDocument::Paint(QPainter& painter, QPagedPaintDevice& device) {
  pages_ = 0;
  const double deviceDpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : kCssDpi;
  const QRect printable = device.pageLayout().paintRectPixels(static_cast<int>(deviceDpi));
  const double pageWidth = printable.width() * kCssDpi / deviceDpi;
  const double pageHeight = printable.height() * kCssDpi / deviceDpi;
  if (!(pageWidth > 0) || !(pageHeight > 0)) return 0;
  // Laid out wider, the report gets shorter: find the scale at which the width it is laid out in, shrunk
  // to the page's width, leaves a height that fits.
  // Below the smallest scale the report is not shrunk further: it takes more pages.
  double scale = 1;
  document_->setTextWidth(pageWidth);  // no page height: one page, however long
  for (int pass = 0; pass < kFitPasses; ++pass) {
    const double height = document_->size().height() * scale;
    if (height <= pageHeight) break;
    scale = std::fmax(scale * pageHeight / height, kSmallestReportScale);
    document_->setTextWidth(pageWidth / scale);
    if (scale == kSmallestReportScale) break;
  }
  // Whatever the passes left over is taken off by a last uniform shrink (the page then stays narrower), as
  // long as that keeps the smallest scale.
  const double height = document_->size().height() * scale;
  const bool onePage = height <= pageHeight || scale * pageHeight / height >= kSmallestReportScale;
  if (height > pageHeight && onePage) scale *= pageHeight / height;
  // More pages: the document paginates itself on pages of the printable area, in its own units.
  const double docPageHeight = pageHeight / scale;
  if (!onePage) document_->setPageSize(QSizeF(pageWidth / scale, docPageHeight));
  const int pages = onePage ? 1 : std::max(1, document_->pageCount());

  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !device.newPage()) break;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);  // no JPEG for the pictures' thin lines
    painter.scale(deviceDpi / kCssDpi * scale, deviceDpi / kCssDpi * scale);
    if (onePage) {
      document_->drawContents(&painter, QRectF(QPointF(0, 0), document_->size()));
    } else {
      painter.translate(0, -page * docPageHeight);
      document_->drawContents(&painter, QRectF(0, page * docPageHeight, pageWidth / scale, docPageHeight));
    }
    painter.restore();
    ++pages_;
  }
  return scale;
}

void SetReportPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                   QPageLayout::Millimeter));
}

bool WriteReportPdf(const QString& html, const std::string& path, QString* error) {
  // The PDF is made in memory and goes to the disk as every file the program writes: atomically, never
  // over something that is no regular file or is protected against writing.
  ReportDocument report(html);
  QByteArray pdf;
  bool painted = false;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetReportPage(writer);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("Quandel %1").arg(QLatin1String(report::ProgramVersion())));
    QPainter painter;
    if (painter.begin(&writer)) {
      painted = report.Paint(painter, writer) > 0;
      painted = painter.end() && painted;
    }
  }
  if (!painted || pdf.isEmpty()) {
    if (error) *error = QStringLiteral("не удалось построить страницу PDF");
    return false;
  }
  std::string reason;
  if (!DefaultFileStore().WriteFileAtomic(path,
                                          std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())),
                                          &reason)) {
    if (error) *error = QString::fromStdString(Cp1251ToUtf8(reason));
    return false;
  }
  return true;
}

}  // namespace quandel
