/*
 * Keeps the program's settings in an INI file through QSettings, or in a temporary folder for one
 * run when that file is unfit. The constructor makes this choice once, and Save repeats the check
 * before it syncs. The getters supply a default for what is missing or unreadable; the setters
 * write their keys and end in Save. View settings are stored as words, turned into enum values by
 * a parse function and back by a name function.
 */
#include "user_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace orv::app {

namespace {

// The folder holding file, followed up to the first one that exists.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::filesystem::path f = folder;
    struct stat st {};
    // Climbs to the nearest folder that exists: with ~/.config present and ~/.config/Orvanta
    // missing, the checks below are made on ~/.config.
    while (::stat(f.c_str(), &st) != 0) {
        // Just a missing folder lets the climb go on; an error such as EACCES ends it. The other
        // two tests guarantee an end: a relative name runs out of parents, and the root is its own
        // parent.
        if (errno != ENOENT || !f.has_parent_path() || f.parent_path() == f)
            return "its folder " + folder.string() + " cannot be reached";
        f = f.parent_path();  // made when the settings are first written
    }
    if (!S_ISDIR(st.st_mode)) return f.string() + " is not a folder";
    // Being able to write there is not enough: an ordinary user is refused /tmp, which root owns.
    if (st.st_uid != ::geteuid()) return "its folder " + f.string() + " belongs to another user";
    return {};
}

}  // namespace

// Works from stat and path resolution and opens nothing, so a FIFO cannot block it. The text
// returned is a whole sentence, which KeptViewSettings hands on as it stands.
std::string SettingsFileProblem(const QString& iniFile) {
    const std::filesystem::path file(iniFile.toStdString());
    const std::string start = "The settings file " + file.string() + " is not used: ";
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno != ENOENT) return start + std::strerror(errno) + ".";
        // Not there yet (a link may name a file still to be made: its folder counts).
        std::error_code ec;
        const auto where = std::filesystem::weakly_canonical(file, ec);
        const std::string folder = FolderProblem((ec ? file : where).parent_path());
        // A missing file in a folder of the user's is the ordinary first run and gives the empty
        // string, which means no problem.
        return folder.empty() ? std::string() : start + folder + ".";
    }
    if (!S_ISREG(st.st_mode))
        return start +
               "it is not a regular file (a device, a FIFO or a folder); the settings "
               "of this run are not kept.";
    // Tested after the file type, since a size says little about a device or a FIFO. A file of
    // exactly 1048576 bytes (1 << 20) still passes.
    if (st.st_size > kMaxSettingsBytes)
        return start + "it holds " + std::to_string(st.st_size) + " bytes, more than settings " +
               "ever take (at most " + std::to_string(kMaxSettingsBytes) +
               "); the settings of this run are not kept.";
    std::error_code ec;
    // Links are resolved first, so the owner test falls on the folder of the real file: for an
    // orvanta.conf that links to ~/dotfiles/orvanta.conf, that is ~/dotfiles.
    const auto target = std::filesystem::canonical(file, ec);
    const std::string folder = FolderProblem((ec ? file : target).parent_path());
    if (!folder.empty()) return start + folder + "; the settings of this run are not kept.";
    return {};
}

// Members are built in the order the class declares them, so problem_ and scratch_ must stay
// declared before settings_, whose path depends on both. Destruction runs the other way: QSettings
// writes its last changes while the temporary folder still exists.
UserSettings::UserSettings(const QString& iniFile)
    : file_(iniFile),
      problem_(SettingsFileProblem(iniFile)),
      settings_(problem_.empty() ? iniFile : scratch_.filePath("orvanta.conf"),
                QSettings::IniFormat) {}

// With problem_ set, settings_ works on the temporary file, so the state of file_ no longer
// matters and the check is skipped.
void UserSettings::Save() {
    // The file may have been replaced since the start: a file that is no longer fit is left
    // alone.
    if (problem_.empty() && !SettingsFileProblem(file_).empty()) return;
    // Writes now instead of when QSettings next chooses to, and also takes in changes another
    // process made to the file.
    settings_.sync();
}

QString UserSettings::DefaultFile() {
    // The generic location holds no application name, so the path does not depend on the names
    // given to QCoreApplication.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Orvanta/orvanta.conf";
}

QByteArray UserSettings::FrameGeometry() const {
    return settings_.value("Window/Geometry").toByteArray();
}

void UserSettings::SetFrameGeometry(const QByteArray& geometry) {
    settings_.setValue("Window/Geometry", geometry);
    Save();
}

bool UserSettings::SwitchDisplayMode() const {
    // An INI file holds text: "false", "0" and an empty value read as false, other text as true.
    return settings_.value("Display/SwitchMode", true).toBool();
}

void UserSettings::SetSwitchDisplayMode(bool on) {
    settings_.setValue("Display/SwitchMode", on);
    Save();
}

std::optional<DisplayMode> UserSettings::NotedDisplayMode() const {
    // Width stands for the whole note, so its absence means that none was made.
    if (!settings_.contains("Display/UserMode/Width")) return std::nullopt;
    DisplayMode m;
    m.width = settings_.value("Display/UserMode/Width").toInt();
    m.height = settings_.value("Display/UserMode/Height").toInt();
    m.bitsPerPixel = settings_.value("Display/UserMode/BitsPerPixel").toInt();
    m.frequency = settings_.value("Display/UserMode/Frequency").toInt();
    // A value that is not a number reads as 0, so a damaged width or height drops the note. Colour
    // depth and frequency are not tested and may come back as 0.
    if (m.width <= 0 || m.height <= 0) return std::nullopt;
    return m;
}

void UserSettings::NoteDisplayMode(const std::optional<DisplayMode>& mode) {
    // Removes every key of the group, so an empty mode leaves no Width behind and NotedDisplayMode
    // returns nullopt.
    settings_.remove("Display/UserMode");
    if (mode) {
        settings_.setValue("Display/UserMode/Width", mode->width);
        settings_.setValue("Display/UserMode/Height", mode->height);
        settings_.setValue("Display/UserMode/BitsPerPixel", mode->bitsPerPixel);
        settings_.setValue("Display/UserMode/Frequency", mode->frequency);
    }
    // On disk at once: the note is for a run that may not end in order.
    Save();
}

namespace {

// The words of each view setting as they are kept, in the order of the enum.
const char* const kBasisKey = "View/TimeBasis";
const char* const kZiKey = "View/Zi";
const char* const kNamesKey = "View/Names";
const char* const kTurtleKey = "View/TurtleCenter";
const char* const kSexKey = "View/Sex";
const char* const kLanguageKey = "View/Language";
// A group and not a value: Name, Longitude and Latitude are kept beneath it.
const char* const kPlaceKey = "View/Place";
const char* const kLookKey = "View/Look";

// The parsed value of a kept word; the default (and a line in problems) when the value is
// not one of the words.
template <class T, class Parse>
T Word(const QSettings& s, const char* key, T fallback, Parse parse, const char* words,
       std::vector<std::string>* problems) {
    // A missing key is normal and adds no line to problems.
    if (!s.contains(key)) return fallback;
    const std::string text = s.value(key).toString().toStdString();
    // parse returns an optional that is empty for an unknown word. "View/Zi" holding "noon" thus
    // gives the fallback and one line in problems.
    if (const auto v = parse(text)) return *v;
    if (problems)
        problems->push_back("The setting " + std::string(key) + " '" + text + "' is not one of " +
                            words + "; the default is used.");
    return fallback;
}

// A setting that may be left unset: none when the key is missing or its value is not one of
// the words (told in problems, as Word tells it).
template <class Parse>
auto OptionalWord(const QSettings& s, const char* key, Parse parse, const char* words,
                  std::vector<std::string>* problems) {
    using T = typename decltype(parse(std::string()))::value_type;
    // Two optionals are nested: the outer tells Word whether the text was understood, the inner is
    // the setting itself. "hanzi" fills both; an unknown word leaves the outer one empty, so Word
    // reports it and returns the unset fallback.
    return Word<std::optional<T>>(
        s, key, std::nullopt,
        [&parse](const std::string& t) -> std::optional<std::optional<T>> {
            if (const auto v = parse(t)) return std::optional<T>(*v);
            return std::nullopt;
        },
        words, problems);
}

QString Text(std::string_view word) {
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

}  // namespace

ViewSettings UserSettings::KeptViewSettings(std::vector<std::string>* problems) const {
    // The default-built settings double as the fallbacks below, so a default is changed in
    // ViewSettings and not here.
    ViewSettings v;
    if (problems && !problem_.empty()) problems->push_back(problem_);
    v.basis = Word(settings_, kBasisKey, v.basis, ParseTimeBasis, "clock, mean-solar, true-solar",
                   problems);
    v.zi = Word(settings_, kZiKey, v.zi, ParseZiConvention, "early, late", problems);
    v.names = OptionalWord(settings_, kNamesKey, ParsePointNames, "pinyin, hanzi, both", problems);
    v.language = OptionalWord(settings_, kLanguageKey, ParseLanguage, "en, zh-Hans, zh-Hant",
                              problems);
    v.turtleCenter = Word(settings_, kTurtleKey, v.turtleCenter, ParseTurtleCenter,
                          "kun, yang-kun-yin-gen, by-sex", problems);
    v.sex = OptionalWord(settings_, kSexKey, ParsePatientSex, "male, female", problems);
    v.look = Word(settings_, kLookKey, v.look, ParseLook, "classic, system", problems);
    const QString lon = QString(kPlaceKey) + "/Longitude", lat = QString(kPlaceKey) + "/Latitude";
    // One coordinate is enough to enter, so a half-written place is reported below; a name without
    // coordinates is ignored.
    if (settings_.contains(lon) || settings_.contains(lat)) {
        bool lonOk = false, latOk = false;
        Place p;
        p.name = settings_.value(QString(kPlaceKey) + "/Name").toString().toStdString();
        p.longitude = settings_.value(lon).toDouble(&lonOk);
        p.latitude = settings_.value(lat).toDouble(&latOk);
        if (lonOk && latOk && std::isfinite(p.longitude) && std::isfinite(p.latitude)) {
            v.place = p;
        } else if (problems) {
            problems->push_back("The setting " + std::string(kPlaceKey) + " holds longitude '" +
                                settings_.value(lon).toString().toStdString() + "' and latitude '" +
                                settings_.value(lat).toString().toStdString() +
                                "', not two numbers of degrees; the local zone's place is used.");
        }
    }
    return v;
}

void UserSettings::KeepViewSettings(const ViewSettings& v) {
    // Clears the whole group first, because unset options are not written: a "hanzi" kept earlier
    // would otherwise come back after the user unset the names.
    settings_.remove("View");
    settings_.setValue(kBasisKey, Text(TimeBasisName(v.basis)));
    settings_.setValue(kZiKey, Text(ZiConventionName(v.zi)));
    if (v.names) settings_.setValue(kNamesKey, Text(PointNamesText(*v.names)));
    if (v.language) settings_.setValue(kLanguageKey, Text(LanguageTag(*v.language)));
    settings_.setValue(kTurtleKey, Text(TurtleCenterText(v.turtleCenter)));
    if (v.sex) settings_.setValue(kSexKey, Text(PatientSexText(*v.sex)));
    settings_.setValue(kLookKey, Text(LookName(v.look)));
    if (v.place) {
        settings_.setValue(QString(kPlaceKey) + "/Name", QString::fromStdString(v.place->name));
        settings_.setValue(QString(kPlaceKey) + "/Longitude", v.place->longitude);
        settings_.setValue(QString(kPlaceKey) + "/Latitude", v.place->latitude);
    }
    Save();
}

UserSettings::PlannerKept UserSettings::KeptPlanner() const {
    PlannerKept kept;
    kept.points = settings_.value("Planner/Points").toStringList();
    kept.watch = settings_.value("Planner/Watch", false).toBool();
    bool ok = false;
    const int lead = settings_.value("Planner/LeadMinutes", 10).toInt(&ok);
    // Both ends count: 0 and 1440 are kept, while 1441, -1 or text that is no number gives 10.
    kept.leadMinutes = ok && lead >= 0 && lead <= 24 * 60 ? lead : 10;
    return kept;
}

void UserSettings::KeepPlanner(const PlannerKept& kept) {
    settings_.setValue("Planner/Points", kept.points);
    settings_.setValue("Planner/Watch", kept.watch);
    // Written as given; KeptPlanner checks the range when it reads.
    settings_.setValue("Planner/LeadMinutes", kept.leadMinutes);
    Save();
}

}  // namespace orv::app
