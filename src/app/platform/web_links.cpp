/*
 * Checks a configured web address and hands it to the desktop. OpenWebAddress calls the opener
 * only when CheckWebAddress returns the empty text, and its outcome tells a refused address from a
 * failure of the desktop.
 */
#include "platform/web_links.h"

#include <QDesktopServices>
#include <QUrl>

namespace orv::app {

bool DesktopUrlOpener::Open(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

std::string CheckWebAddress(const std::string& url, const std::string& what) {
    if (url.empty()) return "No " + what + " is set in the settings file orvanta.ini.";
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // A bare host name without a scheme parses as a relative path, so it is refused here although
    // QUrl calls it valid.
    if (!u.isValid() || (scheme != "http" && scheme != "https") || u.host().isEmpty()) {
        return "The " + what + " \"" + url +
               "\" in orvanta.ini is not an http or https address; it was not opened.";
    }
    return {};
}

OpenOutcome OpenWebAddress(UrlOpener& opener, const std::string& url, const std::string& what) {
    if (std::string why = CheckWebAddress(url, what); !why.empty()) {
        return {OpenResult::Refused, why};
    }
    if (!opener.Open(url)) {
        return {OpenResult::Failed, "The desktop could not open the " + what + " " + url + "."};
    }
    return {OpenResult::Opened, {}};
}

}  // namespace orv::app
