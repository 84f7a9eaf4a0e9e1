#include "report/report_renderer.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include "common/error.h"

namespace orv::report {

namespace {

// Nearest fonts of the machine for a legible print; the templates name the same ones.
QFont BodyFont() {
    QFont f(QStringLiteral("DejaVu Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QPageLayout ReportPageLayout(const ReportDocument& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<QTextDocument> MakeTextDocument(const ReportDocument& doc) {
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(BodyFont());
    text->setHtml(QString::fromStdString(doc.html));
    return text;
}

bool PrintReport(const ReportDocument& doc, QPrinter& printer) {
    printer.setPageLayout(ReportPageLayout(doc));
    printer.setDocName(QString::fromStdString(doc.title));
    auto text = MakeTextDocument(doc);
    // print() draws nothing when the printer cannot be started; find out beforehand.
    if (!printer.isValid()) return false;
    text->print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void WritePdf(const ReportDocument& doc, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw DataError("PDF file " + file.toStdString() + ": cannot be written (" +
                        out.errorString().toStdString() + ")");
    }
    {
        QPdfWriter pdf(&out);
        pdf.setPageLayout(ReportPageLayout(doc));
        pdf.setResolution(300);
        pdf.setTitle(QString::fromStdString(doc.title));
        pdf.setCreator(QStringLiteral("Orvanta"));
        MakeTextDocument(doc)->print(&pdf);
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        throw DataError("PDF file " + file.toStdString() + ": write failed (" +
                        out.errorString().toStdString() + ")");
    }
}

}  // namespace orv::report
