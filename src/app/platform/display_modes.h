#pragma once
// Display modes of the primary display, and the start-up switch to a given mode.

#include <cstdint>
#include <memory>
#include <optional>

namespace orv::app {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;  // hertz; 0 when the display does not say
};

// Enumerates the modes by index and switches between them. Implementations restore the
// user's mode when they are destroyed, if they switched it.
class DisplayModes {
  public:
    virtual ~DisplayModes() = default;
    virtual std::optional<DisplayMode> Mode(int index) = 0;  // nullopt past the last mode
    virtual bool Switch(int index) = 0;                      // true when the display took it
};

// Switches to the first enumerated mode of width x height that the display accepts, whose
// colour count (2 to the power of its bits per pixel) equals colours and whose frequency
// equals frequency; 0 for either means any. Returns true when the mode was changed.
bool ChangeScreenResolution(DisplayModes& modes, int width, int height, std::uint64_t colours,
                            int frequency);

// A display that has no modes to offer (no X11 display): nothing is ever switched.
class NoDisplayModes : public DisplayModes {
  public:
    std::optional<DisplayMode> Mode(int) override { return std::nullopt; }
    bool Switch(int) override { return false; }
};

// The X11 display named by DISPLAY, through XRandR; NoDisplayModes when it cannot be opened
// or the server has no RandR.
std::unique_ptr<DisplayModes> MakeX11DisplayModes();

}  // namespace orv::app
