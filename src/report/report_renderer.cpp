#include "report/report_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "common/error.h"
#include "printing/html_depth.h"

namespace orv::report {

namespace {

// Images are read only from regular files named by an absolute path: never from the current
// folder, and never from a FIFO or a device, which would hang or flood the print. A refused
// image is not shown and the print fails, naming it.
class ReportTextDocument : public QTextDocument {
  public:
    QStringList refused;

  protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource) {
            const QString file = name.isLocalFile() ? name.toLocalFile()
                                 : name.scheme().isEmpty() ? name.path()
                                                           : QString();
            struct stat st {};
            if (file.isEmpty() || !file.startsWith(QLatin1Char('/')) ||
                ::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
                refused << name.toString();
                return {};
            }
        }
        return QTextDocument::loadResource(type, name);
    }
};

void CheckImages(const QTextDocument& doc) {
    const auto* report = dynamic_cast<const ReportTextDocument*>(&doc);
    if (report && !report->refused.isEmpty()) {
        throw DataError("report image " + report->refused.first().left(200).toStdString() +
                        ": not a regular file named by an absolute path");
    }
}

// Nearest fonts of the machine for a legible print; the templates name the same ones.
QFont BodyFont() {
    QFont f(QStringLiteral("DejaVu Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QPageLayout ReportPageLayout(const ReportDocument& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// A band of the laid-out document, in document coordinates.
struct Band {
    qreal top = 0;
    qreal bottom = 0;
    qreal height() const { return bottom - top; }
};

// A place where a page may end: between two blocks of the body, or between two rows of a
// table, where the next page repeats the table's heading rows.
struct BreakPoint {
    qreal y = 0;
    std::optional<Band> heading;
};

struct Page {
    Band body;
    std::optional<Band> heading;
};

// Qt's own pagination splits a table row between its text lines; a grid cell must stay
// whole, so the document is laid out as one long page and cut only at these points.
std::vector<BreakPoint> BreakPoints(QTextDocument& doc) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<BreakPoint> points;
    QTextFrame* root = doc.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF box = layout->frameBoundingRect(frame);
            points.push_back({box.top(), std::nullopt});
            points.push_back({box.bottom(), std::nullopt});
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || table->rows() == 0) continue;
            // The top of row r's text, and the bottom of the tallest cell text in row r.
            std::vector<qreal> textTop(table->rows(), box.bottom());
            std::vector<qreal> textBottom(table->rows(), box.top());
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (!cell.isValid() || cell.row() != r) continue;
                    const QRectF first =
                        layout->blockBoundingRect(cell.firstCursorPosition().block());
                    const QRectF last =
                        layout->blockBoundingRect(cell.lastCursorPosition().block());
                    textTop[r] = std::min(textTop[r], first.top());
                    textBottom[r] = std::max(textBottom[r], last.bottom());
                }
            }
            // The rule between two rows lies halfway between their texts (equal padding
            // above and below the text of a cell).
            const int headingRows = std::min(table->format().headerRowCount(), table->rows() - 1);
            std::optional<Band> heading;
            if (headingRows > 0) {
                heading = Band{box.top(), (textBottom[headingRows - 1] + textTop[headingRows]) / 2};
            }
            // No break inside the heading or right after it: it stays with the first row.
            for (int r = headingRows + 1; r < table->rows(); ++r) {
                points.push_back({(textBottom[r - 1] + textTop[r]) / 2, heading});
            }
        } else {
            const QRectF box = layout->blockBoundingRect(it.currentBlock());
            points.push_back({box.top(), std::nullopt});
        }
    }
    std::sort(points.begin(), points.end(),
              [](const BreakPoint& a, const BreakPoint& b) { return a.y < b.y; });
    return points;
}

std::vector<Page> Paginate(const std::vector<BreakPoint>& points, qreal docHeight,
                           qreal pageHeight) {
    std::vector<Page> pages;
    Page page{{0, 0}, std::nullopt};
    while (page.body.top < docHeight) {
        const qreal room = pageHeight - (page.heading ? page.heading->height() : 0);
        if (docHeight - page.body.top <= room) {
            page.body.bottom = docHeight;
            pages.push_back(page);
            break;
        }
        // The last break point that fits; a single row taller than the page is cut.
        const BreakPoint* cut = nullptr;
        for (const BreakPoint& p : points) {
            if (p.y > page.body.top + 0.5 && p.y <= page.body.top + room) cut = &p;
        }
        const BreakPoint forced{page.body.top + room, page.heading};
        if (!cut) cut = &forced;
        page.body.bottom = cut->y;
        pages.push_back(page);
        page = Page{{cut->y, 0}, cut->heading};
    }
    return pages;
}

void DrawBand(QPainter& painter, QTextDocument& doc, const Band& band, qreal atY) {
    painter.save();
    painter.translate(0, atY - band.top);
    doc.drawContents(&painter, QRectF(0, band.top, doc.textWidth(), band.height()));
    painter.restore();
}

// Lays the report out for the device's page and paints it, page by page, with the page
// number at the foot. The device's page layout must be set.
bool Paint(const ReportDocument& report, QPagedPaintDevice& device) {
    auto doc = MakeTextDocument(report);
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDocumentMargin(0);
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // A grid whose points, kept whole, need more than the page's width is laid out wider and
    // drawn smaller (a smaller font for this report), so that no text is cut at the margin.
    qreal scale = 1;
    doc->setTextWidth(paintRect.width());
    for (int step = 0; step < 8 && doc->idealWidth() > doc->textWidth() + 0.5; ++step) {
        scale *= doc->textWidth() / doc->idealWidth();
        doc->setTextWidth(paintRect.width() / scale);
    }

    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont footFont = BodyFont();
    footFont.setPointSizeF(7.5);
    painter.setFont(footFont);
    const qreal footHeight = 2.2 * QFontMetricsF(footFont, &device).height();
    const qreal pageHeight = (paintRect.height() - footHeight) / scale;

    const std::vector<Page> pages = Paginate(BreakPoints(*doc), doc->size().height(), pageHeight);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        qreal y = 0;
        painter.save();
        painter.scale(scale, scale);
        if (pages[i].heading) {
            DrawBand(painter, *doc, *pages[i].heading, 0);
            y = pages[i].heading->height();
        }
        DrawBand(painter, *doc, pages[i].body, y);
        painter.restore();
        painter.setFont(footFont);
        painter.drawText(QRectF(0, paintRect.height() - footHeight, paintRect.width(), footHeight),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()));
    }
    CheckImages(*doc);
    return painter.end();
}

}  // namespace

std::unique_ptr<QTextDocument> MakeTextDocument(const ReportDocument& doc) {
    const std::size_t depth = HtmlNestingDepth(doc.html);
    if (depth > kMaxHtmlNesting) {
        throw DataError("the report nests its elements " + std::to_string(depth) +
                        " deep; at most " + std::to_string(kMaxHtmlNesting) + " are laid out");
    }
    auto text = std::make_unique<ReportTextDocument>();
    text->setDefaultFont(BodyFont());
    // Words break only at blanks, never inside ("Dong-zhi"): a cell too narrow for its longest
    // word widens its column instead, and Paint draws a report too wide for the page smaller.
    QTextOption wrap = text->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    text->setDefaultTextOption(wrap);
    text->setHtml(QString::fromStdString(doc.html));
    return text;
}

QString DocumentName(const std::string& title) {
    QString name = QString::fromStdString(title);
    for (QChar& c : name) {
        // The print dialog offers the document name as the file name of "Print to File".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            c = QLatin1Char('-');
    }
    return name;
}

bool PrintReport(const ReportDocument& doc, QPrinter& printer) {
    printer.setPageLayout(ReportPageLayout(doc));
    printer.setDocName(DocumentName(doc.title));
    if (!printer.isValid()) return false;
    return Paint(doc, printer) && printer.printerState() != QPrinter::Error;
}

void WritePdf(const ReportDocument& doc, const QString& file) {
    // Written whole or not at all: the previous file stays until the new one is complete.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        throw DataError("PDF file " + file.toStdString() + ": cannot be written (" +
                        out.errorString().toStdString() + ")");
    }
    bool painted = false;
    {
        QPdfWriter pdf(&out);
        pdf.setPageLayout(ReportPageLayout(doc));
        pdf.setResolution(300);
        pdf.setTitle(QString::fromStdString(doc.title));
        pdf.setCreator(QStringLiteral("Orvanta"));
        painted = Paint(doc, pdf);
    }
    if (!painted || out.error() != QFileDevice::NoError || !out.commit()) {
        const std::string why = out.errorString().toStdString();
        out.cancelWriting();
        throw DataError("PDF file " + file.toStdString() + ": write failed (" + why + ")");
    }
}

}  // namespace orv::report
