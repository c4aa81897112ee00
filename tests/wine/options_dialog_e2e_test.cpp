// The options dialog of Tarnwick.exe: its template and pictures as the program carries
// them, and the dialog worked as a player works it, between two splashes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/harness/dialog_template.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/options_dialog_test_support.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace options_test;
using namespace splash_test;

namespace {

using Bytes = std::vector<uint8_t>;

// Every resource lookup below asks for the English (United Kingdom) copy.
const WORD kEnglishUk = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);
constexpr DWORD kWindowTimeoutMs = 15000;
// Used for the waits that follow a display-mode Test and for the launcher's exit. The other window
// waits use the shorter bound.
constexpr DWORD kTestTimeoutMs = 30000;

TEST(OptionsResources, DialogTemplateIsDialog106)
{
    ResourceModule launcher(JoinPath(GameDir(), L"Tarnwick.exe"));
    ASSERT_TRUE(launcher.Loaded());
    // Bytes comes back empty when the dialog is missing in that language, and the next assert
    // reports it.
    Bytes bytes = launcher.Bytes(RT_DIALOG, 106, kEnglishUk);
    ASSERT_FALSE(bytes.empty()) << "dialog 106 in English (United Kingdom)";
    DialogTemplate dialog = ParseDialogTemplate(bytes);
    ASSERT_TRUE(dialog.valid);

    EXPECT_EQ(0x90C00868u, dialog.style) << "a caption without system menu, so without close box";
    EXPECT_EQ(0x00050080u, dialog.exStyle);
    EXPECT_EQ(0, dialog.x);
    EXPECT_EQ(0, dialog.y);
    EXPECT_EQ(176, dialog.cx);
    EXPECT_EQ(289, dialog.cy);
    // Empty strings mean the template names no menu, no class of its own and no caption.
    EXPECT_EQ(L"", dialog.menu);
    EXPECT_EQ(L"", dialog.className);
    EXPECT_EQ(L"", dialog.caption) << "set when the dialog opens";
    EXPECT_EQ(8, dialog.pointSize);
    EXPECT_EQ(400, dialog.weight);
    EXPECT_EQ(0, dialog.italic);
    EXPECT_EQ(1, dialog.charSet);
    EXPECT_EQ(L"MS Shell Dlg", dialog.font);

    // Controls without an id hold -1 in the 32-bit id field of the extended template.
    const uint32_t kNoId = 0xFFFFFFFF;
    // Each row gives id, class, text, x, y, cx, cy, style and extended style. #128, #130 and #133
    // are the predefined ordinals for button, static and combo box. The two statics without an id
    // refer to 108 and 110, the bitmaps checked in the next test.
    const std::vector<DialogControl> expected = {
        {1, L"#128", L"#OK", 66, 268, 50, 14, 0x58010001, 0},
        {2, L"#128", L"#Cancel", 120, 268, 50, 14, 0x50010000, 0},
        {1018, L"#128", L"# Display Options", 6, 79, 164, 70, 0x50000007, 0},
        {1009, L"#133", L"", 80, 92, 76, 120, 0x50210403, 0},
        {1021, L"#130", L"#Screen Resolution", 12, 97, 66, 8, 0x50020000, 0},
        {1010, L"#128", L"# Full Screen", 80, 129, 71, 14, 0x50010003, 0},
        {1012, L"#133", L"", 80, 111, 65, 240, 0x50210003, 0},
        {1023, L"#130", L"# Multi-Sample Type", 12, 113, 68, 8, 0x50020000, 0},
        {kNoId, L"#130", L"#108", 12, 7, 149, 22, 0x5000080E, 0},
        {1022, L"#128", L"#Audio Options", 6, 156, 164, 100, 0x50000007, 0},
        {1017, L"#128", L"#Enable EAX (If available)", 26, 220, 128, 10, 0x50010003, 0x00000010},
        {1024, L"#128", L"#Force Software Mixing", 26, 236, 128, 10, 0x50010003, 0},
        {1004, L"#128", L"#Test", 6, 268, 51, 13, 0x50010000, 0},
        {kNoId, L"#130", L"#110", 62, 167, 107, 49, 0x5000080E, 0},
        {1025, L"#128", L"# Select Language", 6, 36, 164, 40, 0x50000007, 0},
        {1011, L"#133", L"", 20, 52, 137, 120, 0x50210403, 0},
    };
    // Vector equality also compares order, so a control moved within the template fails here even
    // if all its fields match.
    EXPECT_EQ(expected, dialog.controls) << "in template order, which is the tab order";
}

TEST(OptionsResources, PicturesAreUncompressed24BitBitmapsOfTheirSizes)
{
    ResourceModule launcher(JoinPath(GameDir(), L"Tarnwick.exe"));
    ASSERT_TRUE(launcher.Loaded());
    const struct {
        int id;
        LONG width;
        LONG height;
    } pictures[] = {{108, 224, 36}, {110, 160, 80}};
    for (const auto& picture : pictures) {
        Bytes bytes = launcher.Bytes(RT_BITMAP, picture.id, kEnglishUk);
        // At least one header's worth of bytes must be present before the memcpy reads that many.
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER)) << "bitmap " << picture.id;
        BITMAPINFOHEADER header;
        // Copying into a local avoids reading the struct through a pointer into a byte buffer that
        // may not be aligned for it.
        std::memcpy(&header, bytes.data(), sizeof header);
        EXPECT_EQ(picture.width, header.biWidth) << picture.id;
        // A negative height marks rows stored top-down, so either orientation is accepted.
        EXPECT_EQ(picture.height, header.biHeight < 0 ? -header.biHeight : header.biHeight) << picture.id;
        EXPECT_EQ(24, header.biBitCount) << picture.id;
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), header.biCompression) << picture.id;
        // Each 24-bit row is padded to a multiple of four bytes. Here 224*3 = 672 and 160*3 = 480
        // are already multiples of four, so the pixel data needs 672*36 = 24192 and 480*80 = 38400
        // bytes.
        DWORD rowSize = (static_cast<DWORD>(picture.width) * 3 + 3) & ~3u;
        EXPECT_GE(bytes.size(), sizeof header + rowSize * picture.height) << picture.id << ": all pixels present";
    }
}

// Compares only the texts. The callers check the rows and check boxes themselves.
void ExpectTexts(const LocalisedTexts& texts, const DialogView& view)
{
    EXPECT_EQ(texts.caption, view.caption);
    EXPECT_EQ(texts.labels, view.labels);
    EXPECT_EQ(texts.languages, view.languages);
}

HWND WaitForOptionsDialog(const Process& launcher)
{
    return WaitForWindow(launcher.Id(), IsOptionsDialog, kWindowTimeoutMs);
}

// A player opens the options, finds that a window as large as the screen fails its Test,
// tests a smaller one, picks German and presses OK: the settings file holds the choice and
// the splash comes back in German, as does the dialog when it is opened again.
TEST(OptionsDialogInLauncher, OkWithGermanIsSavedAndTheSplashComesBackInGerman)
{
    GameFolder game(L"options-dialog-german");
    // The defaults: 1024x768 full screen, multi-sample type 2, EAX on, "Default OS".
    ASSERT_TRUE(game.WriteOptions({1, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
    Process launcher = Process::Start(game.Launcher(), L"", game.path);
    ASSERT_TRUE(launcher.Started());

    HWND splash = WaitForSplash(launcher.Id(), kWindowTimeoutMs);
    ASSERT_NE(nullptr, splash);
    // Options replaces the splash with the dialog. Once the dialog has gone, the test waits for a
    // new splash.
    PressButton(splash, kOptions);
    HWND dialog = WaitForOptionsDialog(launcher);
    ASSERT_NE(nullptr, dialog);
    DialogView english = ReadView(dialog);
    ExpectTexts(EnglishTexts(), english);
    EXPECT_EQ(ResolutionNames(), english.resolutions);
    EXPECT_EQ(MultiSampleNames(), english.multiSampleTypes);
    EXPECT_EQ(k1024x768, english.resolutionRow);
    EXPECT_EQ(1, english.multiSampleRow);
    EXPECT_EQ(kDefaultOs, english.languageRow);
    // OK stays disabled until a Test passes for the mode shown.
    EXPECT_FALSE(english.okEnabled);
    EXPECT_TRUE(SaveScreenshot(dialog, ScreenshotPath(L"options_dialog_english")));

    // Full screen was on, so this click makes the mode windowed. The Test below is of a 1280x1024
    // window, as large as the screen.
    Click(dialog, IDC_OPTIONS_FULL_SCREEN);
    ChooseRow(dialog, IDC_OPTIONS_RESOLUTION, k1280x1024);
    PressButton(dialog, IDC_OPTIONS_TEST);
    HWND box = WaitForMessageBox(launcher.Id(), kTestTimeoutMs);
    ASSERT_NE(nullptr, box) << "a window as large as the screen fails its Test";
    MessageBoxInfo failed = ReadMessageBox(box);
    EXPECT_EQ(L"Tarnwick - Error", failed.caption);
    EXPECT_EQ(L"This display mode cannot be used on this computer. Choose another resolution or multi-sample "
              L"type and test again.",
              failed.text);
    EXPECT_EQ(UINT{MB_ICONEXCLAMATION}, failed.icon);
    // The message box is owned by the dialog rather than standing alone.
    EXPECT_EQ(dialog, GetWindow(box, GW_OWNER));
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitForWindowGone(box, kWindowTimeoutMs));
    // Closing the box leaves OK disabled, because the Test failed.
    EXPECT_FALSE(OkEnabled(dialog));

    ChooseRow(dialog, IDC_OPTIONS_RESOLUTION, k800x600);
    ChooseRow(dialog, IDC_OPTIONS_LANGUAGE, kGerman);
    // EAX starts on and software mixing off, so these clicks turn EAX off and software mixing on.
    Click(dialog, IDC_OPTIONS_EAX);
    Click(dialog, IDC_OPTIONS_SOFTWARE_MIXING);
    PressButton(dialog, IDC_OPTIONS_TEST);
    // WaitForOk waits up to the timeout for OK to become enabled, because the Test may take time.
    ASSERT_TRUE(WaitForOk(dialog, true, kTestTimeoutMs)) << "windowed 800x600 passes its Test";
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitForWindowGone(dialog, kWindowTimeoutMs));

    // OK applied German, so the new splash and its countdown text are in German.
    splash = WaitForSplash(launcher.Id(), kWindowTimeoutMs);
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(Countdown(L"Spielen", 10), ControlText(splash, kPlay));
    EXPECT_EQ(L"Optionen", ControlText(splash, kOptions));
    // Traced in the record's field order: 800x600 is 0, windowed is 0, the multi-sample byte keeps
    // 1, EAX is 0, software mixing is 1 and German is 4. The other bytes are as written at start.
    const Bytes saved = {0, 0, 1, 0, 0, 1, 0, 0, 1, 4};
    EXPECT_EQ(saved, game.ReadOptions());

    PressButton(splash, kOptions);
    dialog = WaitForOptionsDialog(launcher);
    ASSERT_NE(nullptr, dialog);
    DialogView german = ReadView(dialog);
    ExpectTexts(GermanTexts(), german);
    EXPECT_EQ(k800x600, german.resolutionRow);
    EXPECT_EQ(kGerman, german.languageRow);
    // The reopened dialog shows the saved record: windowed, EAX off and software mixing on.
    EXPECT_FALSE(german.fullScreen);
    EXPECT_FALSE(german.eax);
    EXPECT_TRUE(german.softwareMixing);
    EXPECT_TRUE(SaveScreenshot(dialog, ScreenshotPath(L"options_dialog_german")));
    // Cancel also returns to a splash, which must still be German.
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(dialog, kWindowTimeoutMs));

    splash = WaitForSplash(launcher.Id(), kWindowTimeoutMs);
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(Countdown(L"Spielen", 10), ControlText(splash, kPlay));
    PressButton(splash, kPlay);
    DWORD exitCode = 0;
    ASSERT_TRUE(WaitForLauncherExit(launcher, kTestTimeoutMs, &exitCode));
    // Only crash-like exit codes fail. The code is printed in hex.
    EXPECT_FALSE(IsCrashCode(exitCode)) << std::hex << exitCode;
    // The second dialog was cancelled and the game then ran, and the file still holds what the
    // first OK saved.
    EXPECT_EQ(saved, game.ReadOptions()) << "Cancel writes nothing";
}

}  // namespace
