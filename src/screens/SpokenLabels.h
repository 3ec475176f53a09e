#pragma once

class GUILayer;
class KeysLayer;
class OptionLayer;
class RestoreLayer;
class SettingsLayer;
class StatisticsLayer;

// The spoken labels of the boards whose buttons say little by themselves (a switch's "Off", a
// key's "Tab", a slider's knob): each call hangs them on the board's buttons once it is built.
namespace SpokenLabels {

void settingsBoard(SettingsLayer* board);
void keysPage(KeysLayer* page);
void optionBoard(OptionLayer* board);
void statisticsBoard(StatisticsLayer* board);
void restoreBoard(RestoreLayer* board);
void headUpDisplay(GUILayer* layer);

}  // namespace SpokenLabels
