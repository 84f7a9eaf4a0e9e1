#pragma once
// Web addresses of the program (the maker's home page, the herb shop), opened with the
// desktop's handler. Only http and https addresses are ever handed over.

#include <string>

namespace orv::app {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands the address to the desktop; false when the desktop reports failure.
    virtual bool Open(const std::string& url) = 0;
};

// QDesktopServices::openUrl.
class DesktopUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

// The empty text when url is an absolute http or https address with a host; otherwise why
// it is refused, naming `what` ("the herb-shop address").
std::string CheckWebAddress(const std::string& url, const std::string& what);

enum class OpenResult { Opened, Refused, Failed };

struct OpenOutcome {
    OpenResult result;
    std::string message;  // for Refused and Failed: what to tell the user
};

// Checks the address, then opens it.
OpenOutcome OpenWebAddress(UrlOpener& opener, const std::string& url, const std::string& what);

}  // namespace orv::app
