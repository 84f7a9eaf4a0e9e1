<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PlanWatch</name>
    <message>
        <source>Open now</source>
        <translation>正在开穴</translation>
    </message>
    <message>
        <source>Opens in %1 min</source>
        <translation>%1 分钟后开穴</translation>
    </message>
    <message>
        <source>Orvanta planner</source>
        <translation>Orvanta 开穴计划</translation>
    </message>
</context>
<context>
    <name>Planner</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1和%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 both open</source>
        <translation>%1同时开穴</translation>
    </message>
    <message>
        <source>%1 all open</source>
        <translation>%1均开穴</translation>
    </message>
    <message>
        <source>%1 (%2), %3</source>
        <translation>%1（%2），%3</translation>
    </message>
    <message>
        <source>Planner</source>
        <translation>开穴计划</translation>
    </message>
    <message>
        <source>No opening of these points in these days and hours.</source>
        <translation>这些穴位在所选日期与时段内没有开穴。</translation>
    </message>
    <message>
        <source>together: %1</source>
        <translation>同时开穴：%1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Print Preview - %1</source>
        <translation>打印预览 - %1</translation>
    </message>
</context>
<context>
    <name>orv::app::AboutBox</name>
    <message>
        <source>Orvanta is a reference for trained acupuncture practitioners. It does not diagnose or treat, and it is no substitute for professional judgement. Use at your own responsibility. © The Orvanta authors.</source>
        <translation>Orvanta 是供受过训练的针灸医师使用的参考工具。它不作诊断或治疗，也不能代替专业判断。使用者自行承担责任。© Orvanta 作者。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Orvanta Chrono-Acupuncture Calendar</source>
        <translation>Orvanta 子午流注针灸日历</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>访问我们的网站</translation>
    </message>
</context>
<context>
    <name>orv::app::AppShell</name>
    <message>
        <source>About Orvanta</source>
        <translation>关于 Orvanta</translation>
    </message>
    <message>
        <source>Planner</source>
        <translation>开穴计划</translation>
    </message>
</context>
<context>
    <name>orv::app::CalendarTab</name>
    <message>
        <source>&amp;Previous Month</source>
        <translation>上个月(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>今天(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Next Month</source>
        <translation>下个月(&amp;N)</translation>
    </message>
    <message>
        <source>Show the month before</source>
        <translation>显示上个月</translation>
    </message>
    <message>
        <source>Show the present month</source>
        <translation>显示本月</translation>
    </message>
    <message>
        <source>Show the month after</source>
        <translation>显示下个月</translation>
    </message>
    <message>
        <source>Solar term at %1</source>
        <translation>节气时刻：%1</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Chinese calendar month</source>
        <translation>农历月份</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月份</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年份</translation>
    </message>
</context>
<context>
    <name>orv::app::CurrentPointsTab</name>
    <message>
        <source>Gregorian Calendar: </source>
        <translation>公历：</translation>
    </message>
    <message>
        <source>Chinese Calendar:</source>
        <translation>农历：</translation>
    </message>
    <message>
        <source>Open points of the moment</source>
        <translation>此刻的开穴</translation>
    </message>
    <message>
        <source>The points open now under each system</source>
        <translation>各取穴法此刻所开的穴位</translation>
    </message>
</context>
<context>
    <name>orv::app::FrameWindow</name>
    <message>
        <source>Orvanta - Chrono-Acupuncture Calendar</source>
        <translation>Orvanta 子午流注针灸日历</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
</context>
<context>
    <name>orv::app::HelpService</name>
    <message>
        <source>Orvanta Help</source>
        <translation>Orvanta 帮助</translation>
    </message>
</context>
<context>
    <name>orv::app::MainWindow</name>
    <message>
        <source>Export to Calendar</source>
        <translation>导出到日历</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar 文件 (*.ics)</translation>
    </message>
    <message>
        <source>Start Date:</source>
        <translation>起始日期：</translation>
    </message>
    <message>
        <source>Daylight Savings Time</source>
        <translation>夏令时</translation>
    </message>
    <message>
        <source>Weekly Open Points</source>
        <translation>每周开穴</translation>
    </message>
    <message>
        <source>Current Open Points</source>
        <translation>当前开穴</translation>
    </message>
    <message>
        <source>Open Point Selector</source>
        <translation>开穴查询</translation>
    </message>
    <message>
        <source>Chinese Calendar</source>
        <translation>农历</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Export to Calendar...</source>
        <translation>导出到日历(&amp;E)…</translation>
    </message>
    <message>
        <source>The shown week, or the selector&apos;s openings, as an iCalendar file</source>
        <translation>将显示的一周或查询到的开穴导出为 iCalendar 文件</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>设置(&amp;S)…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Select System</source>
        <translation>选择取穴法(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Order Herbs</source>
        <translation>订购中药(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>帮助主题(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于 Orvanta(&amp;A)</translation>
    </message>
    <message>
        <source>The calendar file cannot be made: %1</source>
        <translation>无法生成日历文件：%1</translation>
    </message>
    <message>
        <source>Export to Calendar exports the week shown on the weekly tab, or the openings listed on the Open Point Selector tab: show one of them first.</source>
        <translation>“导出到日历”导出每周开穴页显示的一周，或开穴查询页列出的开穴：请先显示其中之一。</translation>
    </message>
    <message>
        <source>The calendar file was not saved: %1</source>
        <translation>日历文件未保存：%1</translation>
    </message>
    <message>
        <source>The zone list cannot be read: %1</source>
        <translation>无法读取时区列表：%1</translation>
    </message>
    <message>
        <source>%1 is not opened by any of the systems: the list holds the points they open.</source>
        <translation>%1 不在任何取穴法的开穴之列：列表只含各取穴法所开的穴位。</translation>
    </message>
    <message>
        <source>The calendar table covers %1 to %2</source>
        <translation>日历表涵盖 %1 至 %2</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>起始日期</translation>
    </message>
    <message>
        <source>The first day shown, as month/day/year; a click opens a calendar, arrow down enters it</source>
        <translation>所示的第一天，格式为 月/日/年；单击打开日历，按下箭头键进入日历</translation>
    </message>
    <message>
        <source>Calendar of the start date</source>
        <translation>起始日期的日历</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>视图</translation>
    </message>
</context>
<context>
    <name>orv::app::Navigation</name>
    <message>
        <source>%1 is not a date: type month/day/year, e.g. 6/9/2004</source>
        <translation>%1 不是日期：请按“月/日/年”输入，例如 6/9/2004</translation>
    </message>
    <message>
        <source>%1 is outside the calendar table: pick a date from %2 to %3</source>
        <translation>%1 超出日历表范围：请选择 %2 至 %3 之间的日期</translation>
    </message>
</context>
<context>
    <name>orv::app::PlannerTab</name>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>穴位</translation>
    </message>
    <message>
        <source>System</source>
        <translation>取穴法</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>作用</translation>
    </message>
    <message>
        <source>Export to Calendar...</source>
        <translation>导出到日历…</translation>
    </message>
    <message>
        <source>with a reminder</source>
        <translation>附提醒</translation>
    </message>
    <message>
        <source> min before</source>
        <translation> 分钟前</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Code, pinyin, characters or English</source>
        <translation>代码、拼音、汉字或英文</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no point of the list, or one already chosen.</source>
        <translation>“%1”不是列表中的穴位，或已选过。</translation>
    </message>
    <message>
        <source>From</source>
        <translation>起始</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 天</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 周</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 周</translation>
    </message>
    <message>
        <source>4 weeks</source>
        <translation>4 周</translation>
    </message>
    <message>
        <source>8 weeks</source>
        <translation>8 周</translation>
    </message>
    <message>
        <source>12 weeks</source>
        <translation>12 周</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>as in Settings</source>
        <translation>同设置</translation>
    </message>
    <message>
        <source>male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>The patient&apos;s sex for this plan: the Mysterious Turtle&apos;s palace five follows it</source>
        <translation>本计划的患者性别：灵龟八法的中宫寄宫依此而定</translation>
    </message>
    <message>
        <source>Patient</source>
        <translation>患者</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>取穴法</translation>
    </message>
    <message>
        <source>Hours and days</source>
        <translation>时段与日期</translation>
    </message>
    <message>
        <source>Only</source>
        <translation>仅限</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>通知我</translation>
    </message>
    <message>
        <source>While Orvanta runs, a desktop notice before each opening of this plan and as it opens</source>
        <translation>Orvanta 运行期间，在本计划每次开穴之前及开穴时发出桌面通知</translation>
    </message>
    <message>
        <source>The hours must end after they start.</source>
        <translation>时段的结束须晚于开始。</translation>
    </message>
    <message>
        <source>Choose at least one system.</source>
        <translation>请至少选择一种取穴法。</translation>
    </message>
    <message>
        <source>together: %1</source>
        <translation>同时开穴：%1</translation>
    </message>
    <message>
        <source>No opening of these points in these days and hours.</source>
        <translation>这些穴位在所选日期与时段内没有开穴。</translation>
    </message>
    <message>
        <source>The next opening</source>
        <translation>下一次开穴</translation>
    </message>
    <message>
        <source>Show a plan with openings first.</source>
        <translation>请先显示含有开穴的计划。</translation>
    </message>
    <message>
        <source>Export to Calendar</source>
        <translation>导出到日历</translation>
    </message>
    <message>
        <source>Calendar files (*.ics)</source>
        <translation>日历文件 (*.ics)</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Reminder minutes before each opening</source>
        <translation>每次开穴前提醒的分钟数</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日程</translation>
    </message>
    <message>
        <source>Chosen points</source>
        <translation>已选穴位</translation>
    </message>
    <message>
        <source>Point to add</source>
        <translation>要添加的穴位</translation>
    </message>
    <message>
        <source>Notice minutes before each opening</source>
        <translation>每次开穴前通知的分钟数</translation>
    </message>
</context>
<context>
    <name>orv::app::SelectorPresenter</name>
    <message>
        <source>The %1 weeks from %2 run past the calendar table, which ends with the week of %3.</source>
        <translation>自 %2 起的 %1 周超出日历表范围，日历表止于 %3 所在的一周。</translation>
    </message>
</context>
<context>
    <name>orv::app::SelectorTab</name>
    <message>
        <source>&lt; Select Open Point</source>
        <translation>&lt; 选择穴位</translation>
    </message>
    <message>
        <source>&amp;Previous Week</source>
        <translation>上一周(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Current Week</source>
        <translation>本周(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Next Week</source>
        <translation>下一周(&amp;N)</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 周</translation>
    </message>
    <message>
        <source>4 weeks</source>
        <translation>4 周</translation>
    </message>
    <message>
        <source>12 weeks</source>
        <translation>12 周</translation>
    </message>
    <message>
        <source>How many weeks from the start date the list covers</source>
        <translation>列表自起始日期起涵盖的周数</translation>
    </message>
    <message>
        <source>The next opening from now</source>
        <translation>从现在起的下一次开穴</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no point of the list: type a code (PC6), a pinyin (Neiguan), the characters (内关) or the English name.</source>
        <translation>“%1”不是列表中的穴位：请输入代码（PC6）、拼音（Neiguan）、汉字（内关）或英文名称。</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>穴位</translation>
    </message>
    <message>
        <source>Type a code, a pinyin, the characters or the English name, or pick from the list</source>
        <translation>输入代码、拼音、汉字或英文名，或从列表中选择</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>周数</translation>
    </message>
    <message>
        <source>Openings of the point</source>
        <translation>该穴位的开穴时辰</translation>
    </message>
</context>
<context>
    <name>orv::app::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>The local zone&apos;s place</source>
        <translation>本地时区的地点</translation>
    </message>
    <message>
        <source>The local zone&apos;s place (not listed)</source>
        <translation>本地时区的地点（未列出）</translation>
    </message>
    <message>
        <source>A place of the zone list</source>
        <translation>时区列表中的地点</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>经纬度</translation>
    </message>
    <message>
        <source>the zone list cannot be read</source>
        <translation>无法读取时区列表</translation>
    </message>
    <message>
        <source>a city or zone name, e.g. Madrid</source>
        <translation>城市或时区名称，例如 Shanghai</translation>
    </message>
    <message>
        <source>degrees, east positive, e.g. -3.70</source>
        <translation>度数，东经为正，例如 121.47</translation>
    </message>
    <message>
        <source>degrees, north positive, e.g. 40.42</source>
        <translation>度数，北纬为正，例如 31.23</translation>
    </message>
    <message>
        <source>Clock time (the zone&apos;s clock, daylight saving included)</source>
        <translation>标准时间（钟表时间，含夏令时）</translation>
    </message>
    <message>
        <source>Mean solar time (UTC + longitude / 15 hours)</source>
        <translation>平太阳时（UTC + 经度/15 小时）</translation>
    </message>
    <message>
        <source>True solar time (the sundial&apos;s time)</source>
        <translation>真太阳时（日晷时间）</translation>
    </message>
    <message>
        <source>Early: from 23:00 the next day&apos;s stem-branch and points</source>
        <translation>子初换日：23:00 起用次日的干支与穴位</translation>
    </message>
    <message>
        <source>Late: until midnight the day&apos;s own; the hour is the next day&apos;s Zi</source>
        <translation>子正换日：夜子时属当日，时辰为次日子时</translation>
    </message>
    <message>
        <source>Pinyin: ST36 Zusanli</source>
        <translation>拼音：ST36 Zusanli</translation>
    </message>
    <message>
        <source>Characters: ST36 %1</source>
        <translation>汉字：ST36 %1</translation>
    </message>
    <message>
        <source>Both: ST36 Zusanli %1</source>
        <translation>两者：ST36 Zusanli %1</translation>
    </message>
    <message>
        <source>Kun (KI6 Zhaohai with LU7 Lieque), always</source>
        <translation>寄坤（KI6 照海配 LU7 列缺），始终如此</translation>
    </message>
    <message>
        <source>Kun on yang days, Gen (PC6 Neiguan with SP4 Gongsun) on yin days</source>
        <translation>阳日寄坤，阴日寄艮（PC6 内关配 SP4 公孙）</translation>
    </message>
    <message>
        <source>By the patient&apos;s sex: Kun for a man, Gen for a woman</source>
        <translation>按患者性别：男寄坤，女寄艮</translation>
    </message>
    <message>
        <source>Not given</source>
        <translation>未指定</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>The computer&apos;s language</source>
        <translation>计算机的语言</translation>
    </message>
    <message>
        <source>&amp;Place:</source>
        <translation>地点(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Zone list:</source>
        <translation>时区列表(&amp;Z)：</translation>
    </message>
    <message>
        <source>&amp;Longitude:</source>
        <translation>经度(&amp;L)：</translation>
    </message>
    <message>
        <source>L&amp;atitude:</source>
        <translation>纬度(&amp;A)：</translation>
    </message>
    <message>
        <source>Time &amp;basis:</source>
        <translation>时间基准(&amp;B)：</translation>
    </message>
    <message>
        <source>Zi &amp;convention:</source>
        <translation>子时换日(&amp;C)：</translation>
    </message>
    <message>
        <source>Point &amp;names:</source>
        <translation>穴名(&amp;N)：</translation>
    </message>
    <message>
        <source>Palace &amp;five:</source>
        <translation>中宫寄宫(&amp;F)：</translation>
    </message>
    <message>
        <source>Patient&apos;s &amp;sex:</source>
        <translation>患者性别(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>语言(&amp;L)：</translation>
    </message>
    <message>
        <source>The local zone is not in the zone list.</source>
        <translation>本地时区不在时区列表中。</translation>
    </message>
    <message>
        <source>Type a city or zone name and pick a place of the zone list.</source>
        <translation>请输入城市或时区名称，并从时区列表中选择一个地点。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a place of the zone list: type a city or zone name and pick one entry.</source>
        <translation>“%1”不是时区列表中的地点：请输入城市或时区名称并选择一项。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is more than one place of the zone list (%2): type a city or zone name and pick one entry.</source>
        <translation>“%1”对应时区列表中的多个地点（%2 个）：请输入城市或时区名称并选择一项。</translation>
    </message>
    <message>
        <source>The longitude &apos;%1&apos; is not a number of degrees.</source>
        <translation>经度“%1”不是度数。</translation>
    </message>
    <message>
        <source>The latitude &apos;%1&apos; is not a number of degrees.</source>
        <translation>纬度“%1”不是度数。</translation>
    </message>
    <message>
        <source>Classic: the program&apos;s own colours</source>
        <translation>经典：本程序自己的配色</translation>
    </message>
    <message>
        <source>System: the desktop&apos;s colours, dark ones included</source>
        <translation>跟随系统：桌面的配色，包括深色</translation>
    </message>
    <message>
        <source>Loo&amp;k:</source>
        <translation>外观(&amp;K)：</translation>
    </message>
</context>
<context>
    <name>orv::app::TextGrid</name>
    <message>
        <source>Now</source>
        <translation>现在</translation>
    </message>
</context>
<context>
    <name>orv::app::WeeklyPresenter</name>
    <message>
        <source>The week of %1 is outside the calendar table: it covers the weeks from %2 to %3.</source>
        <translation>%1 所在的一周超出日历表范围：日历表涵盖 %2 至 %3 的各周。</translation>
    </message>
</context>
<context>
    <name>orv::app::WeeklyTab</name>
    <message>
        <source>&amp;Previous Week</source>
        <translation>上一周(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Current Week</source>
        <translation>本周(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Next Week</source>
        <translation>下一周(&amp;N)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Own opening of the day: %1
Mutual opening (the partner day&apos;s): %2
Same clan (partner period): %3</source>
        <translation>本日开穴：%1
合日互用（合日之穴）：%2
同宗穴（合时）：%3</translation>
    </message>
    <message>
        <source>Solar term of the day</source>
        <translation>当日节气</translation>
    </message>
    <message>
        <source>Weekly open points</source>
        <translation>每周开穴</translation>
    </message>
    <message>
        <source>A column for each day, a row for each period; a cell names the points open then</source>
        <translation>每天一列，每个时辰一行；单元格列出当时所开的穴位</translation>
    </message>
    <message>
        <source>System</source>
        <translation>取穴法</translation>
    </message>
</context>
</TS>
