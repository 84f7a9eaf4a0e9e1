#include "app_settings.h"

#include <QSettings>

namespace orv::app {

namespace {

// The INI format reads an unquoted ',' as a list separator: such an address comes back as
// a list and is joined again (a quoted address is read whole, ';' and ',' included).
std::string Address(const QSettings& ini, const QString& key) {
    const QVariant v = ini.value(key);
    const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(',')
                                                               : v.toString();
    return text.trimmed().toStdString();
}

}  // namespace

AppSettings LoadAppSettings(const std::filesystem::path& iniFile) {
    AppSettings s;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(iniFile, ec)) return s;
    QSettings ini(QString::fromStdString(iniFile.string()), QSettings::IniFormat);
    s.homePage = Address(ini, "Web/HomePage");
    s.herbShop = Address(ini, "Web/HerbShop");
    return s;
}

}  // namespace orv::app
