/*
 * Reads the options dialog through window messages and drives it as a player would, from the
 * test's thread, whether the dialog lives in this process or in a started launcher. Every message
 * goes through Send, which bounds each call with a timeout instead of blocking for good. ReadView
 * collects the caption, the labels of kLabelledControls in array order, the three lists' texts and
 * selections, the boxes and OK's state into one DialogView. EnglishTexts and GermanTexts hold
 * labels in that same order, so a view's labels compare directly with them. ChooseRow and Click
 * change the dialog; WaitForOk polls until OK reaches the asked state.
 */
#include "tests/wine/options_dialog_test_support.h"

#include "tests/wine/harness/harness.h"

using namespace harness;

namespace options_test {

namespace {

// Every control of dialog 106 that shows a text of its own.
const int kLabelledControls[] = {
    IDOK,
    IDCANCEL,
    IDC_OPTIONS_TEST,
    IDC_OPTIONS_DISPLAY_GROUP,
    IDC_OPTIONS_RESOLUTION_LABEL,
    IDC_OPTIONS_FULL_SCREEN,
    IDC_OPTIONS_MULTI_SAMPLE_LABEL,
    IDC_OPTIONS_AUDIO_GROUP,
    IDC_OPTIONS_EAX,
    IDC_OPTIONS_SOFTWARE_MIXING,
    IDC_OPTIONS_LANGUAGE_GROUP,
};

// Bounds each message at 30 seconds; a dialog that hangs longer makes Send return 0 instead of
// stalling the test.
constexpr DWORD kSendTimeoutMs = 30000;

// The result stays 0 when the message times out or fails, so a dead list counts 0 rows and a dead
// box reads as unchecked.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

}  // namespace

DialogView ReadView(HWND dialog)
{
    DialogView view;
    view.caption = WindowText(dialog);
    // Labels keep the order of kLabelledControls, which is also the order of
    // LocalisedTexts::labels.
    for (int id : kLabelledControls)
        view.labels.emplace_back(id, ControlText(dialog, id));
    view.resolutions = ListTexts(dialog, IDC_OPTIONS_RESOLUTION);
    view.multiSampleTypes = ListTexts(dialog, IDC_OPTIONS_MULTI_SAMPLE);
    view.languages = ListTexts(dialog, IDC_OPTIONS_LANGUAGE);
    // A row is -1 when the list has no selection and -2 when the control is missing, the same -2
    // DialogView starts with.
    view.resolutionRow = SelectedRow(dialog, IDC_OPTIONS_RESOLUTION);
    view.multiSampleRow = SelectedRow(dialog, IDC_OPTIONS_MULTI_SAMPLE);
    view.languageRow = SelectedRow(dialog, IDC_OPTIONS_LANGUAGE);
    view.fullScreen = Checked(dialog, IDC_OPTIONS_FULL_SCREEN);
    view.eax = Checked(dialog, IDC_OPTIONS_EAX);
    view.softwareMixing = Checked(dialog, IDC_OPTIONS_SOFTWARE_MIXING);
    view.okEnabled = OkEnabled(dialog);
    return view;
}

const LocalisedTexts& EnglishTexts()
{
    // Built once on first call; the returned reference stays valid for the process. The language
    // names' order gives the rows kDefaultOs 0, kEnglish 1, kFrench 2 and kGerman 4.
    static const LocalisedTexts texts = {
        L"Options",
        {{IDOK, L"OK"},
         {IDCANCEL, L"Cancel"},
         {IDC_OPTIONS_TEST, L"Test"},
         {IDC_OPTIONS_DISPLAY_GROUP, L"Display Options"},
         {IDC_OPTIONS_RESOLUTION_LABEL, L"Screen Resolution"},
         {IDC_OPTIONS_FULL_SCREEN, L"Full Screen"},
         {IDC_OPTIONS_MULTI_SAMPLE_LABEL, L"Multi-Sample Type"},
         {IDC_OPTIONS_AUDIO_GROUP, L"Audio Options"},
         {IDC_OPTIONS_EAX, L"Enable EAX (if available)"},
         {IDC_OPTIONS_SOFTWARE_MIXING, L"Force Software Mixing"},
         {IDC_OPTIONS_LANGUAGE_GROUP, L"Select Language"}},
        {L"Windows language", L"English", L"French", L"Italian", L"German", L"Spanish"},
    };
    return texts;
}

const LocalisedTexts& GermanTexts()
{
    static const LocalisedTexts texts = {
        L"Optionen",
        {{IDOK, L"OK"},
         {IDCANCEL, L"Abbrechen"},
         {IDC_OPTIONS_TEST, L"Testen"},
         {IDC_OPTIONS_DISPLAY_GROUP, L"Anzeige-Optionen"},
         {IDC_OPTIONS_RESOLUTION_LABEL, L"Bildschirmauflösung"},
         {IDC_OPTIONS_FULL_SCREEN, L"Vollbild"},
         {IDC_OPTIONS_MULTI_SAMPLE_LABEL, L"Multisampling-Typ"},
         {IDC_OPTIONS_AUDIO_GROUP, L"Audio-Optionen"},
         {IDC_OPTIONS_EAX, L"EAX aktivieren (falls verfügbar)"},
         {IDC_OPTIONS_SOFTWARE_MIXING, L"Software-Mixing erzwingen"},
         {IDC_OPTIONS_LANGUAGE_GROUP, L"Sprache auswählen"}},
        {L"Windows-Sprache", L"Englisch", L"Französisch", L"Italienisch", L"Deutsch", L"Spanisch"},
    };
    return texts;
}

const std::vector<std::wstring>& ResolutionNames()
{
    // Rows index this vector: k800x600 is 0, k1024x768 1, k1152x864 3, k1280x1024 6; 1366x768 sits
    // last at row 11, out of size order.
    static const std::vector<std::wstring> names = {
        L"800x600",   L"1024x768",  L"1152x720",  L"1152x864",  L"1280x720",  L"1280x960",
        L"1280x1024", L"1600x1200", L"1680x1050", L"1920x1080", L"1920x1200", L"1366x768",
    };
    return names;
}

const std::vector<std::wstring>& MultiSampleNames()
{
    // kNoMultiSampling is row 0 ("0"), kFourSamples row 3 ("4"), kSixteenSamples row 6 ("16").
    static const std::vector<std::wstring> names = {L"0", L"2", L"3", L"4", L"6", L"8", L"16"};
    return names;
}

std::vector<std::wstring> ListTexts(HWND dialog, int listId)
{
    std::vector<std::wstring> texts;
    HWND list = GetDlgItem(dialog, listId);
    // A missing list gives an empty vector, not a failure.
    if (!list)
        return texts;
    LRESULT count = Send(list, CB_GETCOUNT);
    for (LRESULT row = 0; row < count; ++row) {
        // The buffer is zeroed so a row whose text needs 256 or more characters is kept as an
        // empty string and later rows keep their indices; 255 characters plus the terminator is
        // the longest text read.
        wchar_t text[256] = {};
        if (Send(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(row)) < 256)
            Send(list, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

int SelectedRow(HWND dialog, int listId)
{
    HWND list = GetDlgItem(dialog, listId);
    // -2 marks a missing control, apart from CB_GETCURSEL's -1 for no selection.
    return list ? static_cast<int>(Send(list, CB_GETCURSEL)) : -2;
}

bool Checked(HWND dialog, int boxId)
{
    HWND box = GetDlgItem(dialog, boxId);
    // A missing box, and an indeterminate one, both read as unchecked.
    return box && Send(box, BM_GETCHECK) == BST_CHECKED;
}

bool OkEnabled(HWND dialog)
{
    return ControlEnabled(dialog, IDOK);
}

void ChooseRow(HWND dialog, int listId, int row)
{
    HWND list = GetDlgItem(dialog, listId);
    // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the dialog's handler runs only through the
    // WM_COMMAND that follows, built as a real notification: id in the low word, code in the high
    // word, the list's handle in lParam.
    Send(list, CB_SETCURSEL, static_cast<WPARAM>(row));
    Send(dialog, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void Click(HWND dialog, int controlId)
{
    // Sent rather than posted, so this returns once the dialog has handled the click or the
    // 30-second timeout has passed.
    Send(GetDlgItem(dialog, controlId), BM_CLICK);
}

bool WaitForOk(HWND dialog, bool enabled, DWORD timeoutMs)
{
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap. The state is
    // checked first, so an OK already as asked returns true even with a timeoutMs of 0.
    DWORD start = GetTickCount();
    while (OkEnabled(dialog) != enabled) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}

}  // namespace options_test
