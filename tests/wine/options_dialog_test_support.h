#pragma once

// Reading and working the options dialog from a test, in the test's own process or in a
// started launcher: the lists, the boxes, the OK button and the localised texts.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/resource_ids.h"

namespace options_test {

// What a player sees of the dialog.
struct DialogView {
    std::wstring caption;
    std::vector<std::pair<int, std::wstring>> labels;  // control id and text, of every labelled control
    std::vector<std::wstring> resolutions;
    std::vector<std::wstring> multiSampleTypes;
    std::vector<std::wstring> languages;
    int resolutionRow = -2;
    int multiSampleRow = -2;
    int languageRow = -2;
    bool fullScreen = false;
    bool eax = false;
    bool softwareMixing = false;
    bool okEnabled = true;
};

DialogView ReadView(HWND dialog);

// The caption, the labels and the language list's names in one language.
struct LocalisedTexts {
    std::wstring caption;
    std::vector<std::pair<int, std::wstring>> labels;
    std::vector<std::wstring> languages;
};
const LocalisedTexts& EnglishTexts();
const LocalisedTexts& GermanTexts();

// The table names, in table order, as the two display lists show them.
const std::vector<std::wstring>& ResolutionNames();
const std::vector<std::wstring>& MultiSampleNames();

std::vector<std::wstring> ListTexts(HWND dialog, int listId);
int SelectedRow(HWND dialog, int listId);
bool Checked(HWND dialog, int boxId);
bool OkEnabled(HWND dialog);

// As a player's choice in a list: the row is selected and the dialog told of the change.
// Returns when the dialog has handled it.
void ChooseRow(HWND dialog, int listId, int row);
// Clicks a button or box and returns when the dialog has handled the click (which, for
// OK, Cancel and Test, may take a while). Not for a click that shows a message box,
// unless something in the dialog's own thread answers it.
void Click(HWND dialog, int controlId);
// Waits until OK is enabled or disabled as asked; false after timeoutMs.
bool WaitForOk(HWND dialog, bool enabled, DWORD timeoutMs);

// Rows of the tables.
constexpr int k800x600 = 0;
constexpr int k1024x768 = 1;
constexpr int k1152x864 = 3;
constexpr int k1280x1024 = 6;
constexpr int kNoMultiSampling = 0;
constexpr int kFourSamples = 3;
constexpr int kSixteenSamples = 6;
constexpr int kDefaultOs = 0;
constexpr int kEnglish = 1;
constexpr int kFrench = 2;
constexpr int kGerman = 4;

}  // namespace options_test
