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

// Enumerates the modes by index and switches between them. Putting the user's mode back is
// DisplayModeSwitch's work (it also knows the mode a crashed run left switched).
class DisplayModes {
  public:
    virtual ~DisplayModes() = default;
    virtual std::optional<DisplayMode> Mode(int index) = 0;  // nullopt past the last mode
    virtual bool Switch(int index) = 0;                      // true when the display took it
    virtual std::optional<DisplayMode> Current() = 0;        // nullopt when unknown
};

// Switches to the first enumerated mode equal to mode in size and, where both say, in
// frequency. Returns true when the display took it.
bool SwitchToMode(DisplayModes& modes, const DisplayMode& mode);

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
    std::optional<DisplayMode> Current() override { return std::nullopt; }
};

// The X11 display named by DISPLAY, through XRandR; NoDisplayModes when it cannot be opened
// or the server has no RandR.
std::unique_ptr<DisplayModes> MakeX11DisplayModes();

}  // namespace orv::app
