#pragma once

#include <string>

// The host's services in the browser, done by the page (web/app.js): sharing, the game's page,
// no ads, the settings board's clipboard and files, and starting again after an import.
void installBrowserServices();

// Each language's art comes from the page when the language is played (browser_art.cpp).
void installLanguageArtFetch();
// The art variant chosen and how many sprites of the running scene show it, as JSON.
std::string languageArtShown();
