<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>PlanWatch</name>
    <message>
        <source>Open now</source>
        <translation>正在開穴</translation>
    </message>
    <message>
        <source>Opens in %1 min</source>
        <translation>%1 分鐘後開穴</translation>
    </message>
    <message>
        <source>Orvanta planner</source>
        <translation>Orvanta 開穴計劃</translation>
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
        <translation>%1同時開穴</translation>
    </message>
    <message>
        <source>%1 all open</source>
        <translation>%1均開穴</translation>
    </message>
    <message>
        <source>%1 (%2), %3</source>
        <translation>%1（%2），%3</translation>
    </message>
    <message>
        <source>Planner</source>
        <translation>開穴計劃</translation>
    </message>
    <message>
        <source>No opening of these points in these days and hours.</source>
        <translation>這些穴位在所選日期與時段內沒有開穴。</translation>
    </message>
    <message>
        <source>together: %1</source>
        <translation>同時開穴：%1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Print Preview - %1</source>
        <translation>列印預覽 - %1</translation>
    </message>
</context>
<context>
    <name>orv::app::AboutBox</name>
    <message>
        <source>Orvanta is a reference for trained acupuncture practitioners. It does not diagnose or treat, and it is no substitute for professional judgement. Use at your own responsibility. © The Orvanta authors.</source>
        <translation>Orvanta 是供受過訓練的針灸醫師使用的參考工具。它不作診斷或治療，也不能代替專業判斷。使用者自行承擔責任。© Orvanta 作者。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Orvanta Chrono-Acupuncture Calendar</source>
        <translation>Orvanta 子午流注針灸日曆</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Visit our website</source>
        <translation>造訪我們的網站</translation>
    </message>
</context>
<context>
    <name>orv::app::AppShell</name>
    <message>
        <source>About Orvanta</source>
        <translation>關於 Orvanta</translation>
    </message>
    <message>
        <source>Planner</source>
        <translation>開穴計劃</translation>
    </message>
</context>
<context>
    <name>orv::app::CalendarTab</name>
    <message>
        <source>&amp;Previous Month</source>
        <translation>上個月(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>今天(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Next Month</source>
        <translation>下個月(&amp;N)</translation>
    </message>
    <message>
        <source>Show the month before</source>
        <translation>顯示上個月</translation>
    </message>
    <message>
        <source>Show the present month</source>
        <translation>顯示本月</translation>
    </message>
    <message>
        <source>Show the month after</source>
        <translation>顯示下個月</translation>
    </message>
    <message>
        <source>Solar term at %1</source>
        <translation>節氣時刻：%1</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Chinese calendar month</source>
        <translation>農曆月份</translation>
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
        <translation>公曆：</translation>
    </message>
    <message>
        <source>Chinese Calendar:</source>
        <translation>農曆：</translation>
    </message>
    <message>
        <source>Open points of the moment</source>
        <translation>此刻的開穴</translation>
    </message>
    <message>
        <source>The points open now under each system</source>
        <translation>各取穴法此刻所開的穴位</translation>
    </message>
</context>
<context>
    <name>orv::app::FrameWindow</name>
    <message>
        <source>Orvanta - Chrono-Acupuncture Calendar</source>
        <translation>Orvanta 子午流注針灸日曆</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
</context>
<context>
    <name>orv::app::HelpService</name>
    <message>
        <source>Orvanta Help</source>
        <translation>Orvanta 說明</translation>
    </message>
</context>
<context>
    <name>orv::app::MainWindow</name>
    <message>
        <source>Export to Calendar</source>
        <translation>匯出至行事曆</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar 檔案 (*.ics)</translation>
    </message>
    <message>
        <source>Start Date:</source>
        <translation>起始日期：</translation>
    </message>
    <message>
        <source>Daylight Savings Time</source>
        <translation>夏令時</translation>
    </message>
    <message>
        <source>Weekly Open Points</source>
        <translation>每週開穴</translation>
    </message>
    <message>
        <source>Current Open Points</source>
        <translation>當前開穴</translation>
    </message>
    <message>
        <source>Open Point Selector</source>
        <translation>開穴查詢</translation>
    </message>
    <message>
        <source>Chinese Calendar</source>
        <translation>農曆</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>列印(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Export to Calendar...</source>
        <translation>匯出至行事曆(&amp;E)…</translation>
    </message>
    <message>
        <source>The shown week, or the selector&apos;s openings, as an iCalendar file</source>
        <translation>將顯示的一週或查詢到的開穴匯出為 iCalendar 檔案</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>設定(&amp;S)…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Select System</source>
        <translation>選擇取穴法(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Order Herbs</source>
        <translation>訂購中藥(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>說明主題(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於 Orvanta(&amp;A)</translation>
    </message>
    <message>
        <source>The calendar file cannot be made: %1</source>
        <translation>無法產生行事曆檔案：%1</translation>
    </message>
    <message>
        <source>Export to Calendar exports the week shown on the weekly tab, or the openings listed on the Open Point Selector tab: show one of them first.</source>
        <translation>「匯出至行事曆」匯出每週開穴頁顯示的一週，或開穴查詢頁列出的開穴：請先顯示其中之一。</translation>
    </message>
    <message>
        <source>The calendar file was not saved: %1</source>
        <translation>行事曆檔案未儲存：%1</translation>
    </message>
    <message>
        <source>The zone list cannot be read: %1</source>
        <translation>無法讀取時區列表：%1</translation>
    </message>
    <message>
        <source>%1 is not opened by any of the systems: the list holds the points they open.</source>
        <translation>%1 不在任何取穴法的開穴之列：列表只含各取穴法所開的穴位。</translation>
    </message>
    <message>
        <source>The calendar table covers %1 to %2</source>
        <translation>日曆表涵蓋 %1 至 %2</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>起始日期</translation>
    </message>
    <message>
        <source>The first day shown, as month/day/year; a click opens a calendar, arrow down enters it</source>
        <translation>所示的第一天，格式為 月/日/年；按一下開啟日曆，按向下鍵進入日曆</translation>
    </message>
    <message>
        <source>Calendar of the start date</source>
        <translation>起始日期的日曆</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>檢視</translation>
    </message>
</context>
<context>
    <name>orv::app::Navigation</name>
    <message>
        <source>%1 is not a date: type month/day/year, e.g. 6/9/2004</source>
        <translation>%1 不是日期：請按「月/日/年」輸入，例如 6/9/2004</translation>
    </message>
    <message>
        <source>%1 is outside the calendar table: pick a date from %2 to %3</source>
        <translation>%1 超出日曆表範圍：請選擇 %2 至 %3 之間的日期</translation>
    </message>
</context>
<context>
    <name>orv::app::PlannerTab</name>
    <message>
        <source>Time</source>
        <translation>時間</translation>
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
        <translation>匯出至行事曆…</translation>
    </message>
    <message>
        <source>with a reminder</source>
        <translation>附提醒</translation>
    </message>
    <message>
        <source> min before</source>
        <translation> 分鐘前</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>列印…</translation>
    </message>
    <message>
        <source>Code, pinyin, characters or English</source>
        <translation>代碼、拼音、漢字或英文</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no point of the list, or one already chosen.</source>
        <translation>「%1」不是列表中的穴位，或已選過。</translation>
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
        <translation>1 週</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 週</translation>
    </message>
    <message>
        <source>4 weeks</source>
        <translation>4 週</translation>
    </message>
    <message>
        <source>8 weeks</source>
        <translation>8 週</translation>
    </message>
    <message>
        <source>12 weeks</source>
        <translation>12 週</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>範圍</translation>
    </message>
    <message>
        <source>as in Settings</source>
        <translation>同設定</translation>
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
        <translation>本計劃的患者性別：靈龜八法的中宮寄宮依此而定</translation>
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
        <translation>時段與日期</translation>
    </message>
    <message>
        <source>Only</source>
        <translation>僅限</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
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
        <translation>Orvanta 執行期間，在本計劃每次開穴之前及開穴時發出桌面通知</translation>
    </message>
    <message>
        <source>The hours must end after they start.</source>
        <translation>時段的結束須晚於開始。</translation>
    </message>
    <message>
        <source>Choose at least one system.</source>
        <translation>請至少選擇一種取穴法。</translation>
    </message>
    <message>
        <source>together: %1</source>
        <translation>同時開穴：%1</translation>
    </message>
    <message>
        <source>No opening of these points in these days and hours.</source>
        <translation>這些穴位在所選日期與時段內沒有開穴。</translation>
    </message>
    <message>
        <source>The next opening</source>
        <translation>下一次開穴</translation>
    </message>
    <message>
        <source>Show a plan with openings first.</source>
        <translation>請先顯示含有開穴的計劃。</translation>
    </message>
    <message>
        <source>Export to Calendar</source>
        <translation>匯出至行事曆</translation>
    </message>
    <message>
        <source>Calendar files (*.ics)</source>
        <translation>行事曆檔案 (*.ics)</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Reminder minutes before each opening</source>
        <translation>每次開穴前提醒的分鐘數</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日程</translation>
    </message>
    <message>
        <source>Chosen points</source>
        <translation>已選穴位</translation>
    </message>
    <message>
        <source>Point to add</source>
        <translation>要新增的穴位</translation>
    </message>
    <message>
        <source>Notice minutes before each opening</source>
        <translation>每次開穴前通知的分鐘數</translation>
    </message>
</context>
<context>
    <name>orv::app::SelectorPresenter</name>
    <message>
        <source>The %1 weeks from %2 run past the calendar table, which ends with the week of %3.</source>
        <translation>自 %2 起的 %1 週超出日曆表範圍，日曆表止於 %3 所在的一週。</translation>
    </message>
</context>
<context>
    <name>orv::app::SelectorTab</name>
    <message>
        <source>&lt; Select Open Point</source>
        <translation>&lt; 選擇穴位</translation>
    </message>
    <message>
        <source>&amp;Previous Week</source>
        <translation>上一週(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Current Week</source>
        <translation>本週(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Next Week</source>
        <translation>下一週(&amp;N)</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>本週</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 週</translation>
    </message>
    <message>
        <source>4 weeks</source>
        <translation>4 週</translation>
    </message>
    <message>
        <source>12 weeks</source>
        <translation>12 週</translation>
    </message>
    <message>
        <source>How many weeks from the start date the list covers</source>
        <translation>列表自起始日期起涵蓋的週數</translation>
    </message>
    <message>
        <source>The next opening from now</source>
        <translation>從現在起的下一次開穴</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no point of the list: type a code (PC6), a pinyin (Neiguan), the characters (内关) or the English name.</source>
        <translation>「%1」不是列表中的穴位：請輸入代碼（PC6）、拼音（Neiguan）、漢字（內關）或英文名稱。</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>穴位</translation>
    </message>
    <message>
        <source>Type a code, a pinyin, the characters or the English name, or pick from the list</source>
        <translation>輸入代碼、拼音、漢字或英文名，或從清單中選擇</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>週數</translation>
    </message>
    <message>
        <source>Openings of the point</source>
        <translation>該穴位的開穴時辰</translation>
    </message>
</context>
<context>
    <name>orv::app::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>The local zone&apos;s place</source>
        <translation>本地時區的地點</translation>
    </message>
    <message>
        <source>The local zone&apos;s place (not listed)</source>
        <translation>本地時區的地點（未列出）</translation>
    </message>
    <message>
        <source>A place of the zone list</source>
        <translation>時區列表中的地點</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>經緯度</translation>
    </message>
    <message>
        <source>the zone list cannot be read</source>
        <translation>無法讀取時區列表</translation>
    </message>
    <message>
        <source>a city or zone name, e.g. Madrid</source>
        <translation>城市或時區名稱，例如 Taipei</translation>
    </message>
    <message>
        <source>degrees, east positive, e.g. -3.70</source>
        <translation>度數，東經為正，例如 121.56</translation>
    </message>
    <message>
        <source>degrees, north positive, e.g. 40.42</source>
        <translation>度數，北緯為正，例如 25.04</translation>
    </message>
    <message>
        <source>Clock time (the zone&apos;s clock, daylight saving included)</source>
        <translation>標準時間（鐘錶時間，含夏令時）</translation>
    </message>
    <message>
        <source>Mean solar time (UTC + longitude / 15 hours)</source>
        <translation>平太陽時（UTC + 經度/15 小時）</translation>
    </message>
    <message>
        <source>True solar time (the sundial&apos;s time)</source>
        <translation>真太陽時（日晷時間）</translation>
    </message>
    <message>
        <source>Early: from 23:00 the next day&apos;s stem-branch and points</source>
        <translation>子初換日：23:00 起用次日的干支與穴位</translation>
    </message>
    <message>
        <source>Late: until midnight the day&apos;s own; the hour is the next day&apos;s Zi</source>
        <translation>子正換日：夜子時屬當日，時辰為次日子時</translation>
    </message>
    <message>
        <source>Pinyin: ST36 Zusanli</source>
        <translation>拼音：ST36 Zusanli</translation>
    </message>
    <message>
        <source>Characters: ST36 %1</source>
        <translation>漢字：ST36 %1</translation>
    </message>
    <message>
        <source>Both: ST36 Zusanli %1</source>
        <translation>兩者：ST36 Zusanli %1</translation>
    </message>
    <message>
        <source>Kun (KI6 Zhaohai with LU7 Lieque), always</source>
        <translation>寄坤（KI6 照海配 LU7 列缺），始終如此</translation>
    </message>
    <message>
        <source>Kun on yang days, Gen (PC6 Neiguan with SP4 Gongsun) on yin days</source>
        <translation>陽日寄坤，陰日寄艮（PC6 內關配 SP4 公孫）</translation>
    </message>
    <message>
        <source>By the patient&apos;s sex: Kun for a man, Gen for a woman</source>
        <translation>按患者性別：男寄坤，女寄艮</translation>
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
        <translation>電腦的語言</translation>
    </message>
    <message>
        <source>&amp;Place:</source>
        <translation>地點(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Zone list:</source>
        <translation>時區列表(&amp;Z)：</translation>
    </message>
    <message>
        <source>&amp;Longitude:</source>
        <translation>經度(&amp;L)：</translation>
    </message>
    <message>
        <source>L&amp;atitude:</source>
        <translation>緯度(&amp;A)：</translation>
    </message>
    <message>
        <source>Time &amp;basis:</source>
        <translation>時間基準(&amp;B)：</translation>
    </message>
    <message>
        <source>Zi &amp;convention:</source>
        <translation>子時換日(&amp;C)：</translation>
    </message>
    <message>
        <source>Point &amp;names:</source>
        <translation>穴名(&amp;N)：</translation>
    </message>
    <message>
        <source>Palace &amp;five:</source>
        <translation>中宮寄宮(&amp;F)：</translation>
    </message>
    <message>
        <source>Patient&apos;s &amp;sex:</source>
        <translation>患者性別(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>語言(&amp;L)：</translation>
    </message>
    <message>
        <source>The local zone is not in the zone list.</source>
        <translation>本地時區不在時區列表中。</translation>
    </message>
    <message>
        <source>Type a city or zone name and pick a place of the zone list.</source>
        <translation>請輸入城市或時區名稱，並從時區列表中選擇一個地點。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a place of the zone list: type a city or zone name and pick one entry.</source>
        <translation>「%1」不是時區列表中的地點：請輸入城市或時區名稱並選擇一項。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is more than one place of the zone list (%2): type a city or zone name and pick one entry.</source>
        <translation>「%1」對應時區列表中的多個地點（%2 個）：請輸入城市或時區名稱並選擇一項。</translation>
    </message>
    <message>
        <source>The longitude &apos;%1&apos; is not a number of degrees.</source>
        <translation>經度「%1」不是度數。</translation>
    </message>
    <message>
        <source>The latitude &apos;%1&apos; is not a number of degrees.</source>
        <translation>緯度「%1」不是度數。</translation>
    </message>
    <message>
        <source>Classic: the program&apos;s own colours</source>
        <translation>經典：本程式自己的配色</translation>
    </message>
    <message>
        <source>System: the desktop&apos;s colours, dark ones included</source>
        <translation>跟隨系統：桌面的配色，包括深色</translation>
    </message>
    <message>
        <source>Loo&amp;k:</source>
        <translation>外觀(&amp;K)：</translation>
    </message>
</context>
<context>
    <name>orv::app::TextGrid</name>
    <message>
        <source>Now</source>
        <translation>現在</translation>
    </message>
</context>
<context>
    <name>orv::app::WeeklyPresenter</name>
    <message>
        <source>The week of %1 is outside the calendar table: it covers the weeks from %2 to %3.</source>
        <translation>%1 所在的一週超出日曆表範圍：日曆表涵蓋 %2 至 %3 的各週。</translation>
    </message>
</context>
<context>
    <name>orv::app::WeeklyTab</name>
    <message>
        <source>&amp;Previous Week</source>
        <translation>上一週(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Current Week</source>
        <translation>本週(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Next Week</source>
        <translation>下一週(&amp;N)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Own opening of the day: %1
Mutual opening (the partner day&apos;s): %2
Same clan (partner period): %3</source>
        <translation>本日開穴：%1
合日互用（合日之穴）：%2
同宗穴（合時）：%3</translation>
    </message>
    <message>
        <source>Solar term of the day</source>
        <translation>當日節氣</translation>
    </message>
    <message>
        <source>Weekly open points</source>
        <translation>每週開穴</translation>
    </message>
    <message>
        <source>A column for each day, a row for each period; a cell names the points open then</source>
        <translation>每天一欄，每個時辰一列；儲存格列出當時所開的穴位</translation>
    </message>
    <message>
        <source>System</source>
        <translation>取穴法</translation>
    </message>
</context>
</TS>
