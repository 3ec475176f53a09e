#pragma once

// Signals that end the game the way closing its window does: the loop stops after the frame, the
// game saves and the program exits 0. SDL already turns SIGINT and SIGTERM into its quit event;
// a closed terminal or a logout sends SIGHUP, which would otherwise end the game on the spot and
// lose what was played since the last autosave.
namespace QuitSignals {

// Makes SIGHUP ask for the same quit as SIGTERM. Desktop only; call once before the loop starts.
void install();

}  // namespace QuitSignals
