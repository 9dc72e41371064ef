// Shared helpers of the system's pages. ASCII source: Chinese texts are written as \uXXXX escapes.

// The element with the id, or null.
function $(id) {
  return document.getElementById(id);
}

// Asks for confirmation, then goes to the address (a delete link).
function ConfirmDel(url) {
  if (window.confirm("\u786e\u5b9a\u8981\u5220\u9664\u5417\uff1f")) {
    window.location.href = url;
  }
  return false;
}
