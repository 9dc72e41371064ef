// A fresh picture code each time a form with one is shown. The server keeps one code per session and
// uses it up at the first try; a page shown again through the history (or from the browser's page
// cache) may show the picture it showed before, taken from the browser's memory, while the server
// holds another code or none. So when the page comes back, the picture is asked for anew, once the
// one it shows has loaded (two pictures asked for at once could arrive in either order, the shown
// one not being the code the server kept). ASCII source.

function PictureCode_Image() {
  var images = document.getElementsByTagName("img");
  for (var i = 0; i < images.length; i++) {
    if (/(^|\/)GetCode\.asp(\?|$)/i.test(images[i].getAttribute("src") || "")) return images[i];
  }
  return null;
}

// Asks for a new picture in place of the one the image shows.
function PictureCode_Renew(image) {
  var address = image.getAttribute("src").replace(/\?.*$/, "");
  image.src = address + "?" + new Date().getTime();
}

function PictureCode_CameBack() {
  var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
  return entries.length > 0 && entries[0].type == "back_forward";
}

window.addEventListener("pageshow", function (event) {
  if (!event.persisted && !PictureCode_CameBack()) return;
  var image = PictureCode_Image();
  if (!image) return;
  if (image.complete) {
    PictureCode_Renew(image);
  } else {
    image.addEventListener("load", function renew() {
      image.removeEventListener("load", renew);
      PictureCode_Renew(image);
    });
  }
});
