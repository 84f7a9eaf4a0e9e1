/*
 * Shows a report in Qt's print preview and hands back one text for whatever went wrong while it
 * was painted. The preview asks for the pages through a signal, so a failure cannot simply be
 * returned: the handler stores it in a local string, which is read once the dialog has closed.
 */
#include "report_print_dialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

#include "report/report_renderer.h"

namespace orv::app {

std::string PreviewAndPrint(const ReportDocument& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // The preview only borrows the printer, so the printer is declared first and outlives it.
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(
        QObject::tr("Print Preview - %1").arg(QString::fromStdString(doc.title)));
    std::string failure;
    // paintRequested runs for the preview and again for the real print; nothing may escape
    // into Qt's signal delivery.
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&doc, &failure](QPrinter* p) {
            try {
                if (!report::PrintReport(doc, *p)) {
                    failure =
                        "the printer " + p->printerName().toStdString() + " could not be started";
                }
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
    // exec returns only when the dialog is closed, so doc and failure, which the handler holds by
    // reference, are still alive whenever it runs.
    preview.exec();
    return failure.empty() ? std::string() : "The report could not be printed: " + failure;
}

}  // namespace orv::app
