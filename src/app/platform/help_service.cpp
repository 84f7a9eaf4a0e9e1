#include "platform/help_service.h"

#include <QTextBrowser>
#include <QUrl>

namespace orv::app {

HelpViewer::HelpViewer(std::filesystem::path helpFolder) : folder_(std::move(helpFolder)) {}

HelpViewer::~HelpViewer() {
    delete browser_;
}

std::string HelpViewer::ShowTopic(const std::string& topic) {
    const std::filesystem::path page = folder_ / topic;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
        return "The help page " + page.string() + " is missing; the help cannot be shown.";
    }
    if (browser_ == nullptr) {
        // A window of its own, as the help always had; it lives until the program ends.
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose, false);
        browser_->setWindowTitle("Orvanta Help");
        browser_->setOpenExternalLinks(false);
        browser_->setOpenLinks(true);
        browser_->setSearchPaths({QString::fromStdString(folder_.string())});
        browser_->resize(720, 560);
    }
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    return {};
}

}  // namespace orv::app
