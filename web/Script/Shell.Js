// The main page's script. The main page is the shell of the other pages, which open in its frame;
// when the main page itself comes up inside that frame (a page there led to the sign-in form and the
// sign-in came back here), it takes the whole window instead of showing a shell inside the shell.
if (window.top != window.self) window.top.location.href = window.location.href;
