// The sign-in form's check before it posts (LoginForm): a name of ASCII letters and digits, a
// password, and the 4-character picture code; and, after a refused sign-in, the name typed before put
// back into its field from the form's query ("?Name="), and the refusal the server named in the query
// ("Refused=", its alert already shown) dropped from the address, so that going back or reloading
// does not show it again. ASCII source: Chinese texts are \uXXXX escapes.

// Alerts the message, puts the cursor in the field and refuses the post.
function RefuseLogin(field, message) {
  window.alert(message);
  field.focus();
  return false;
}

function LoginForm() {
  var name = document.getElementById("Name");
  var password = document.getElementById("PassWord");
  var code = document.getElementById("GetCode");
  if (name.value == "") {
    return RefuseLogin(name, "\u8bf7\u8f93\u5165\u5e10\u53f7!");
  }
  if (!/^[A-Za-z0-9]+$/.test(name.value)) {
    return RefuseLogin(name, "\u5e10\u53f7\u53ea\u80fd\u542b\u6709\u5b57\u6bcd\u548c\u6570\u5b57!");
  }
  if (password.value == "") {
    return RefuseLogin(password, "\u8bf7\u8f93\u5165\u5bc6\u7801!");
  }
  if (code.value.length != 4) {
    return RefuseLogin(code, "\u8bf7\u8f93\u51654\u4f4d\u9a8c\u8bc1\u7801!");
  }
  return true;
}

// The name of a refused sign-in, as the server hands it back in the query; "" when none.
function RefusedName() {
  var match = /[?&]Name=([A-Za-z0-9]+)(&|$)/.exec(window.location.search);
  return match ? match[1] : "";
}

document.addEventListener("DOMContentLoaded", function () {
  var name = document.getElementById("Name");
  var typed = RefusedName();
  if (/[?&]Refused=/.test(window.location.search)) {
    window.history.replaceState(null, "", window.location.pathname + (typed == "" ? "" : "?Name=" + typed));
  }
  if (!name || typed == "" || name.value != "") return;
  name.value = typed;
  document.getElementById("PassWord").focus();
});
