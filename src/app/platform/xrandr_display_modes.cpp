// XRandR behind DisplayModes. The X11 headers stay in this file: their macros (Bool, Status,
// None) collide with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

#include "platform/display_modes.h"

namespace orv::app {

namespace {

// One mode per (size, rate) pair of the screen's configuration, in the server's order. X
// switches sizes and rates, never the depth, so every mode has the screen's depth.
class XRandRDisplayModes : public DisplayModes {
  public:
    // Takes over the open display and lists its modes once. Without a configuration from the
    // server the list stays empty, so Mode gives nullopt and Switch false for every index.
    explicit XRandRDisplayModes(Display* display) : display_(display) {
        root_ = DefaultRootWindow(display_);
        depth_ = DefaultDepth(display_, DefaultScreen(display_));
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
        if (config == nullptr) return;
        // Remembered so that Switch changes size and rate but keeps the rotation found here.
        XRRConfigCurrentConfiguration(config, &originalRotation_);
        int sizeCount = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
        for (int s = 0; s < sizeCount; ++s) {
            int rateCount = 0;
            short* rates = XRRConfigRates(config, s, &rateCount);
            // A size without rates still gets one entry; its rate 0 tells Apply to ask for no
            // particular rate.
            if (rateCount == 0)
                modes_.push_back({s, 0, {sizes[s].width, sizes[s].height, depth_, 0}});
            for (int r = 0; r < rateCount; ++r) {
                modes_.push_back(
                    {s, rates[r], {sizes[s].width, sizes[s].height, depth_, rates[r]}});
            }
        }
        // sizes and rates point into config, so it is freed only after their values are copied.
        XRRFreeScreenConfigInfo(config);
    }

    ~XRandRDisplayModes() override { XCloseDisplay(display_); }

    // Reads the configuration anew instead of using modes_, so a switch made since construction
    // shows.
    std::optional<DisplayMode> Current() override {
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
        if (config == nullptr) return std::nullopt;
        Rotation rotation{};
        const SizeID size = XRRConfigCurrentConfiguration(config, &rotation);
        const short rate = XRRConfigCurrentRate(config);
        int sizeCount = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
        std::optional<DisplayMode> mode;
        if (size < sizeCount) mode = DisplayMode{sizes[size].width, sizes[size].height, depth_, rate};
        XRRFreeScreenConfigInfo(config);
        return mode;
    }

    std::optional<DisplayMode> Mode(int index) override {
        if (index < 0 || index >= static_cast<int>(modes_.size())) return std::nullopt;
        return modes_[index].mode;
    }

    bool Switch(int index) override {
        if (index < 0 || index >= static_cast<int>(modes_.size())) return false;
        const Entry& e = modes_[index];
        return Apply(e.sizeIndex, e.rate, originalRotation_);
    }

  private:
    // sizeIndex counts the server's sizes, not the entries of modes_: with rates 60 and 75 for the
    // first size and 60 for the second, modes_[2] has sizeIndex 1.
    struct Entry {
        int sizeIndex;
        short rate;
        DisplayMode mode;
    };

    // Fetches a fresh configuration for each request, because the server refuses one whose
    // timestamp is out of date.
    bool Apply(int sizeIndex, short rate, Rotation rotation) {
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
        if (config == nullptr) return false;
        const Status status =
            rate != 0
                ? XRRSetScreenConfigAndRate(display_, config, root_, sizeIndex, rotation, rate,
                                            CurrentTime)
                : XRRSetScreenConfig(display_, config, root_, sizeIndex, rotation, CurrentTime);
        XRRFreeScreenConfigInfo(config);
        // Waits until the server has handled the requests; False leaves queued events in place.
        XSync(display_, False);
        return status == RRSetConfigSuccess;
    }

    Display* display_;
    Window root_{};
    int depth_ = 0;
    std::vector<Entry> modes_;
    Rotation originalRotation_ = RR_Rotate_0;
};

}  // namespace

std::unique_ptr<DisplayModes> MakeX11DisplayModes() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::make_unique<NoDisplayModes>();
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        // Only XRandRDisplayModes closes the connection in its destructor, so on this path it must
        // be closed by hand.
        XCloseDisplay(display);
        return std::make_unique<NoDisplayModes>();
    }
    return std::make_unique<XRandRDisplayModes>(display);
}

}  // namespace orv::app
