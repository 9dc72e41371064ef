// The pop-up date calendar of the date inputs. A page makes one calendar object and sets it up before
// its body exists:
//   var oCalendarChs = new PopupCalendar("oCalendarChs");
//   oCalendarChs.weekDaySting = [...7 weekday names, Sunday first];
//   oCalendarChs.monthSting = [...12 month names];
//   oCalendarChs.oBtnTodayTitle = "..."; oCalendarChs.oBtnCancelTitle = "...";
//   oCalendarChs.Init();
// and a read-only date input calls getDateString(this, oCalendarChs) when clicked: the calendar opens
// under it on the input's date (or today), and the day picked is written into the input as
// yyyy-MM-dd, the server's short date form. The calendar's own box is built on its first opening.
// ASCII source.

function PopupCalendar(name) {
  this.name = name;
  this.weekDaySting = ["S", "M", "T", "W", "T", "F", "S"];
  this.monthSting = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"];
  this.oBtnTodayTitle = "Today";
  this.oBtnCancelTitle = "Cancel";
  this.box = null;     // the calendar's element, once built
  this.input = null;   // the input it writes into
  this.year = 0;
  this.month = 0;      // 0 to 11
}

// Set-up that needs no page body: the shown month starts at today's.
PopupCalendar.prototype.Init = function () {
  var today = new Date();
  this.year = today.getFullYear();
  this.month = today.getMonth();
};

function PopupCalendar_Two(n) {
  return (n < 10 ? "0" : "") + n;
}

PopupCalendar.prototype.Write = function (year, month, day) {
  if (this.input) this.input.value = year + "-" + PopupCalendar_Two(month + 1) + "-" + PopupCalendar_Two(day);
  this.Close();
};

PopupCalendar.prototype.Close = function () {
  if (this.box) this.box.style.display = "none";
};

PopupCalendar.prototype.Button = function (text, onclick) {
  var button = document.createElement("input");
  button.type = "button";
  button.value = text;
  button.onclick = onclick;
  return button;
};

// Builds the calendar's box, hidden, at the end of the page; a click inside it stays inside.
PopupCalendar.prototype.Build = function () {
  var box = document.createElement("div");
  box.id = this.name + "_Box";
  box.className = "PopupCalendar";
  box.style.position = "absolute";
  box.style.display = "none";
  box.onclick = function (event) { event.stopPropagation(); };
  document.body.appendChild(box);
  this.box = box;
};

// Fills the box with the shown month: a head with the month and the arrows to the months around it,
// the weekday names, the days, and the today and cancel buttons.
PopupCalendar.prototype.Show = function () {
  var calendar = this;
  var box = this.box;
  while (box.firstChild) box.removeChild(box.firstChild);
  var head = document.createElement("div");
  head.className = "PopupCalendar_Head";
  head.appendChild(this.Button("<", function () { calendar.Turn(-1); }));
  head.appendChild(document.createTextNode(" " + this.year + " " + this.monthSting[this.month] + " "));
  head.appendChild(this.Button(">", function () { calendar.Turn(1); }));
  box.appendChild(head);

  var table = document.createElement("table");
  var names = table.insertRow(-1);
  for (var w = 0; w < 7; w++) names.insertCell(-1).appendChild(document.createTextNode(this.weekDaySting[w]));
  var first = new Date(this.year, this.month, 1).getDay();
  var days = new Date(this.year, this.month + 1, 0).getDate();
  var row = null;
  for (var cell = 0; cell < first + days; cell++) {
    if (cell % 7 == 0) row = table.insertRow(-1);
    var td = row.insertCell(-1);
    if (cell < first) continue;
    var link = document.createElement("a");
    link.href = "#";
    link.appendChild(document.createTextNode(String(cell - first + 1)));
    link.onclick = (function (day) {
      return function () { calendar.Write(calendar.year, calendar.month, day); return false; };
    })(cell - first + 1);
    td.appendChild(link);
  }
  box.appendChild(table);

  var foot = document.createElement("div");
  foot.appendChild(this.Button(this.oBtnTodayTitle, function () {
    var today = new Date();
    calendar.Write(today.getFullYear(), today.getMonth(), today.getDate());
  }));
  foot.appendChild(this.Button(this.oBtnCancelTitle, function () { calendar.Close(); }));
  box.appendChild(foot);
};

PopupCalendar.prototype.Turn = function (months) {
  var shown = new Date(this.year, this.month + months, 1);
  this.year = shown.getFullYear();
  this.month = shown.getMonth();
  this.Show();
};

// Opens the calendar under the input, on the month of the date the input holds (or today's).
PopupCalendar.prototype.Open = function (input) {
  if (!this.box) this.Build();
  this.input = input;
  var held = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(input.value);
  var shown = held ? new Date(Number(held[1]), Number(held[2]) - 1, 1) : new Date();
  this.year = shown.getFullYear();
  this.month = shown.getMonth();
  this.Show();
  var place = input.getBoundingClientRect();
  this.box.style.left = (place.left + window.pageXOffset) + "px";
  this.box.style.top = (place.bottom + window.pageYOffset) + "px";
  this.box.style.display = "block";
};

function getDateString(input, calendar) {
  calendar.Open(input);
}
