#pragma once
// The settings of the program, read once at start from orvanta.ini in the program folder
// and passed to whoever needs them.

#include <filesystem>
#include <string>

namespace orv::app {

struct AppSettings {
    std::string homePage;  // [Web] HomePage: the maker's home page (about box link)
    std::string herbShop;  // [Web] HerbShop: the "Velmora Herbs" page
};

// A missing file or key leaves the address empty; opening it then says what is missing.
AppSettings LoadAppSettings(const std::filesystem::path& iniFile);

}  // namespace orv::app
