#include "app_settings.h"

#include <QSettings>

namespace orv::app {

AppSettings LoadAppSettings(const std::filesystem::path& iniFile) {
    AppSettings s;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(iniFile, ec)) return s;
    QSettings ini(QString::fromStdString(iniFile.string()), QSettings::IniFormat);
    s.homePage = ini.value("Web/HomePage").toString().trimmed().toStdString();
    s.herbShop = ini.value("Web/HerbShop").toString().trimmed().toStdString();
    return s;
}

}  // namespace orv::app
