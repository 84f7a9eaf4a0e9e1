-- The reference database chronoac.db. The program reads every table by column position
-- ("SELECT *" order) and in stored order (rowid), so the declared column order and the row
-- order of each CSV are part of the layout. No table has an INTEGER PRIMARY KEY: that would
-- add a column at position 0.

CREATE TABLE EarthlyBranch (BranchName TEXT);
CREATE TABLE heavenlystem (StemName TEXT);
CREATE TABLE ZodiacAnimal (Animal TEXT);
CREATE TABLE Month (Month TEXT);

-- Son Generating: the five 24-minute parts of a period.
CREATE TABLE Yangzi (Part1 TEXT, Part2 TEXT, Part3 TEXT, Part4 TEXT, Part5 TEXT);

-- Heavenly Stem Adopting: one row per opening, keyed by the calendar day the hour falls on.
CREATE TABLE Najiafa (DayStem INTEGER, HourStem INTEGER, HourBranch INTEGER, Point TEXT);

-- Mysterious Turtle: row r is palace (TurtleNumber) r.
CREATE TABLE LingGui (HostPoint TEXT, CoupledPoint TEXT);

-- Soaring: row s belongs to hour stem s.
CREATE TABLE Soaring (HostPoint TEXT, CoupledPoint TEXT);

-- Mysterious Turtle numbers: row r holds the numbers of day stem r, day branch r, hour stem r
-- and hour branch r. They are added, so they must be stored as numbers.
CREATE TABLE Pointforstembranch (DayStem INTEGER, DayBranch INTEGER, HourStem INTEGER,
                                 HourBranch INTEGER);

CREATE TABLE Tec (TechniqueName TEXT);
CREATE TABLE LiuZhuZiWu (Years INTEGER);
-- The point list (the selector's choices) and each point's reference: PointName is the code
-- and the pinyin as the views write them ("ST36 Zusanli"); then the pinyin with tone marks,
-- the simplified and the traditional characters, the English name, the channel, the
-- categories ("Shu-Stream; Yuan-Source"), the five phase of a transport point and the vessel
-- of a confluent point. An empty Phase or Vessel means the point has none.
CREATE TABLE AcuPoint (PointName TEXT, Channel TEXT, PinyinTones TEXT, Simplified TEXT,
                       Traditional TEXT, English TEXT, Category TEXT, Phase TEXT, Vessel TEXT);

-- Earthly Branch Adopting: the column names are shown as the headings of the weekly grid.
CREATE TABLE NaZi (Meridian TEXT, Tonify TEXT, Sedate TEXT, "Even or Missed" TEXT);

-- The lunar date (M/D/L) of the first day of every Gregorian month; DayofChristian is
-- YYYY-MM-DD so that ordering by it is chronological.
CREATE TABLE CalendarComparasing (DayofChristian TEXT, ChineseDate TEXT);
-- A command that shows a few days reads the rows around them, and the whole table in order.
CREATE INDEX CalendarComparasingDay ON CalendarComparasing (DayofChristian);

-- Records of the last print: grid cells in positions 0..7, the title in position 8 and the
-- view code in position 9.
CREATE TABLE Printingtable (Cell0 TEXT, Cell1 TEXT, Cell2 TEXT, Cell3 TEXT, Cell4 TEXT,
                            Cell5 TEXT, Cell6 TEXT, Cell7 TEXT, Title TEXT, Tech INTEGER);

-- The 24 solar terms in time order: the Sun's apparent longitude (degrees, a multiple of 15)
-- and the moment it is reached, ISO 8601 to the minute on the clock that counts the lunar
-- table's days ("2024-02-04T16:27+08:00"; before 1929 "...+07:45:40").
CREATE TABLE SolarTerm (Longitude INTEGER, Moment TEXT);
-- The terms around a moment are read by their day, the first YYYY-MM-DD of Moment.
CREATE INDEX SolarTermMoment ON SolarTerm (Moment);
