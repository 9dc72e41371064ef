// Name suggestions under a text input. An input whose attribute autolist holds names joined by "|"
// offers, while the user types, the names that contain the typed text (letters in any case) in the
// page's popup __AutocompleteDiv, listed in __AutocompleteDivlist. A click or Enter takes the marked
// name, the arrow keys move the mark, Escape closes the popup, and so does a click elsewhere: the
// page's body calls divclick() on a click and KeyDown() on a key press.
// ASCII source.

var Autocomplete_Input = null;   // the input the popup serves
var Autocomplete_Marked = -1;    // the index of the marked suggestion

function Autocomplete_Popup() {
  return document.getElementById("__AutocompleteDiv");
}

function Autocomplete_List() {
  return document.getElementById("__AutocompleteDivlist");
}

function Autocomplete_IsOpen() {
  var popup = Autocomplete_Popup();
  return popup != null && popup.style.display != "none";
}

function Autocomplete_Close() {
  var popup = Autocomplete_Popup();
  if (popup) popup.style.display = "none";
  Autocomplete_Marked = -1;
}

// The names of the input's autolist that contain its text.
function Autocomplete_Matches(input) {
  var typed = input.value.toLowerCase();
  var list = input.getAttribute("autolist");
  var matches = [];
  if (typed == "" || !list) return matches;
  var names = list.split("|");
  for (var i = 0; i < names.length; i++) {
    if (names[i] != "" && names[i].toLowerCase().indexOf(typed) >= 0) matches.push(names[i]);
  }
  return matches;
}

function Autocomplete_Items() {
  return Autocomplete_List().getElementsByTagName("div");
}

function Autocomplete_Mark(index) {
  var items = Autocomplete_Items();
  if (items.length == 0) return;
  if (index < 0) index = items.length - 1;
  if (index >= items.length) index = 0;
  for (var i = 0; i < items.length; i++) {
    items[i].style.background = i == index ? "#CFF1DA" : "";
  }
  Autocomplete_Marked = index;
  items[index].scrollIntoView({ block: "nearest" });
}

function Autocomplete_Take(name) {
  if (Autocomplete_Input) Autocomplete_Input.value = name;
  Autocomplete_Close();
}

// Lists the matches under the input, or closes the popup when there are none.
function Autocomplete_Show(input) {
  var popup = Autocomplete_Popup();
  if (!popup) return;
  var matches = Autocomplete_Matches(input);
  if (matches.length == 0) return Autocomplete_Close();
  Autocomplete_Input = input;
  var list = Autocomplete_List();
  while (list.firstChild) list.removeChild(list.firstChild);
  for (var i = 0; i < matches.length; i++) {
    var item = document.createElement("div");
    item.appendChild(document.createTextNode(matches[i]));
    item.style.cursor = "pointer";
    item.onclick = (function (name) {
      return function () { Autocomplete_Take(name); };
    })(matches[i]);
    list.appendChild(item);
  }
  var box = input.getBoundingClientRect();
  popup.style.left = (box.left + window.pageXOffset) + "px";
  popup.style.top = (box.bottom + window.pageYOffset) + "px";
  popup.style.width = Math.max(input.offsetWidth, 180) + "px";
  popup.style.overflowY = "auto";
  popup.style.display = "block";
  Autocomplete_Marked = -1;
}

document.addEventListener("input", function (event) {
  var input = event.target;
  if (input && input.getAttribute && input.getAttribute("autolist") != null) Autocomplete_Show(input);
});

// A click outside the popup closes it (the popup stops its own clicks from bubbling).
function divclick() {
  Autocomplete_Close();
}

function KeyDown() {
  var event = window.event;
  if (!event || !Autocomplete_IsOpen()) return;
  if (event.key == "ArrowDown") {
    Autocomplete_Mark(Autocomplete_Marked + 1);
  } else if (event.key == "ArrowUp") {
    Autocomplete_Mark(Autocomplete_Marked - 1);
  } else if (event.key == "Enter" && Autocomplete_Marked >= 0) {
    Autocomplete_Take(Autocomplete_Items()[Autocomplete_Marked].firstChild.nodeValue);
  } else if (event.key == "Escape") {
    Autocomplete_Close();
  } else {
    return;
  }
  event.preventDefault();
}
