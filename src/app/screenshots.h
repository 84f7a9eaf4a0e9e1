#pragma once
// Development aids, behind options the program does not advertise: pictures of the about
// box and of each tab, and the time the start takes.

#include <QString>

namespace orv::app {

class AppShell;

// Saves about.png and one tab-N.png per tab into folder (closing the about box on the way),
// then ends the program.
void TakeScreenshots(AppShell& shell, const QString& folder);

// Milliseconds since this process started (from /proc), or -1 when unknown.
double MillisecondsSinceProcessStart();

}  // namespace orv::app
