/*
 * Walks the modes that a DisplayModes offers, by index from 0 until it answers nullopt, and asks
 * for a switch to each match in turn, so a match the display refuses does not end the search.
 */
#include "platform/display_modes.h"

namespace orv::app {

bool ChangeScreenResolution(DisplayModes& modes, int width, int height, std::uint64_t colours,
                            int frequency) {
    for (int i = 0;; ++i) {
        const std::optional<DisplayMode> mode = modes.Mode(i);
        if (!mode) return false;
        if (mode->width != width || mode->height != height) continue;
        if (colours != 0) {
            // Keeps the shift below 64, where it would be undefined; 16 bits per pixel gives 65536
            // colours.
            if (mode->bitsPerPixel < 0 || mode->bitsPerPixel >= 64) continue;
            if (colours != (std::uint64_t{1} << mode->bitsPerPixel)) continue;
        }
        if (frequency != 0 && frequency != mode->frequency) continue;
        if (modes.Switch(i)) return true;
    }
}

bool SwitchToMode(DisplayModes& modes, const DisplayMode& mode) {
    for (int i = 0;; ++i) {
        const std::optional<DisplayMode> m = modes.Mode(i);
        if (!m) return false;
        if (m->width != mode.width || m->height != mode.height) continue;
        if (mode.frequency != 0 && m->frequency != 0 && m->frequency != mode.frequency) continue;
        if (modes.Switch(i)) return true;
    }
}

}  // namespace orv::app
