// The splash's dialog template and picture as Tarnwick.exe carries them. The game start
// shows the same template, so its controls, sizes and styles are read back field by field.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/harness/dialog_template.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

const WORD kEnglishUk = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);

// The launcher's module loaded as data, for reading its resources.
class LauncherResources : public ::testing::Test {
protected:
    LauncherResources() : module_(JoinPath(GameDir(), L"Tarnwick.exe")) {}
    void SetUp() override { ASSERT_TRUE(module_.Loaded()); }

    std::vector<uint8_t> Resource(const wchar_t* type, int id) { return module_.Bytes(type, id, kEnglishUk); }

    ResourceModule module_;
};

TEST_F(LauncherResources, SplashTemplateIsDialogNine)
{
    std::vector<uint8_t> bytes = Resource(RT_DIALOG, 9);
    ASSERT_FALSE(bytes.empty()) << "dialog 9 in English (United Kingdom)";
    DialogTemplate dialog = ParseDialogTemplate(bytes);
    ASSERT_TRUE(dialog.valid) << "an extended template, complete";

    EXPECT_EQ(0x00060280u, dialog.exStyle) << "extended style";
    EXPECT_EQ(0x90000848u, dialog.style) << "style";
    EXPECT_EQ(0, dialog.x);
    EXPECT_EQ(0, dialog.y);
    EXPECT_EQ(267, dialog.cx);
    EXPECT_EQ(142, dialog.cy);
    EXPECT_EQ(L"", dialog.menu) << "no menu";
    EXPECT_EQ(L"", dialog.className) << "the standard dialog class";
    EXPECT_EQ(L"", dialog.caption) << "no caption";
    EXPECT_EQ(8, dialog.pointSize) << "points";
    EXPECT_EQ(400, dialog.weight) << "weight";
    EXPECT_EQ(0, dialog.italic) << "not italic";
    EXPECT_EQ(1, dialog.charSet) << "character set";
    EXPECT_EQ(L"MS Shell Dlg", dialog.font);

    const std::vector<DialogControl> expected = {
        {1001, L"#130", L"   ", 0, 123, 267, 18, 0x50820201, 0x00000200},
        {0xFFFFFFFF, L"#130", L"#104", 0, 0, 267, 123, 0x5000080E, 0},
        {1004, L"#128", L"<playgame>", 55, 125, 76, 14, 0x50010000, 0},
        {1005, L"#128", L"<options>", 140, 125, 73, 14, 0x50010000, 0},
    };
    EXPECT_EQ(expected, dialog.controls) << "in template order, which is the tab order";
}

TEST_F(LauncherResources, SplashPictureIsAnUncompressed24BitBitmap)
{
    std::vector<uint8_t> bytes = Resource(RT_BITMAP, 104);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(400, header.biWidth);
    EXPECT_EQ(200, header.biHeight < 0 ? -header.biHeight : header.biHeight);
    EXPECT_EQ(24, header.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header.biCompression);
    EXPECT_GE(bytes.size(), sizeof header + 200u * ((400u * 3 + 3) & ~3u)) << "all pixels present";
}

}  // namespace
