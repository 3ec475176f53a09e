#pragma once

// The host's services in the browser, done by the page (web/app.js): sharing, the game's page,
// no ads, the settings board's clipboard and files, and starting again after an import.
void installBrowserServices();
