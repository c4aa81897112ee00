// The splash's dialog template and picture as Tarnwick.exe carries them. The game start
// shows the same template, so its controls, sizes and styles are read back field by field.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

// Resources are looked up under this one language only, so a resource stored under another
// language id is not found and Resource returns an empty vector.
const WORD kEnglishUk = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);

// The launcher's module loaded as data, for reading its resources.
class LauncherResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as a data file, so the resources can be read without running any of the
        // launcher's code.
        module_ = LoadLibraryExW(JoinPath(GameDir(), L"Tarnwick.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
        // A failed load stops the test here, before a body uses a null module.
        ASSERT_NE(nullptr, module_);
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp's assertion has failed, so the module may still be null.
        if (module_)
            FreeLibrary(module_);
    }

    std::vector<uint8_t> Resource(const wchar_t* type, int id)
    {
        HRSRC found = FindResourceExW(module_, type, MAKEINTRESOURCEW(id), kEnglishUk);
        if (!found)
            return {};
        // The bytes are copied out of the loaded image into the vector, so they stay valid after
        // TearDown frees the module.
        const uint8_t* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
        return std::vector<uint8_t>(bytes, bytes + SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

// Reads the fields of an extended dialog template in order.
class TemplateReader {
public:
    // Only a reference is kept, so the vector must outlive the reader.
    explicit TemplateReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    uint16_t Word() { return static_cast<uint16_t>(Read(2)); }
    uint32_t Dword() { return static_cast<uint32_t>(Read(4)); }
    uint8_t Byte() { return static_cast<uint8_t>(Read(1)); }
    // A name or number field: "" for none, "#123" for a number.
    std::wstring NameOrNumber()
    {
        // 0xFFFF marks a number: the word after it is the value, so the words FFFF 0082 read as
        // "#130".
        if (Peek() == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        // Otherwise the field is a zero-terminated UTF-16 string, and a lone zero word reads as
        // "".
        return Text();
    }
    std::wstring Text()
    {
        std::wstring text;
        // The loop also ends when the data runs out, because Read then returns 0 and clears ok_,
        // so a truncated string cannot loop forever.
        for (uint16_t c = Word(); c != 0 && ok_; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }
    // Rounds up to the next multiple of four, so 37 becomes 40 and 40 stays 40. Offsets count from
    // the start of the resource.
    void AlignToDword() { at_ = (at_ + 3) & ~static_cast<size_t>(3); }
    // Skip does no bounds check; an overrun shows up later in Ok through at_ exceeding the size.
    void Skip(size_t count) { at_ += count; }
    bool Ok() const { return ok_ && at_ <= bytes_.size(); }

private:
    // Does not advance. Past the end it returns 0, so NameOrNumber falls through to Text, whose
    // failing read then clears ok_.
    uint16_t Peek() { return at_ + 2 <= bytes_.size() ? static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8) : 0; }
    // The value is assembled little-endian, so the bytes 48 08 00 90 give 0x90000848.
    uint64_t Read(size_t size)
    {
        if (at_ + size > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += size;
        return value;
    }

    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

struct ControlTemplate {
    uint32_t id;
    std::wstring className;  // "#130" is the predefined static class, "#128" the button class
    std::wstring text;       // "#104": the picture's bitmap
    int16_t x, y, cx, cy;
    uint32_t style;
    uint32_t exStyle;
};

// Compares every field, so EXPECT_EQ on the two vectors checks the whole of each control.
bool operator==(const ControlTemplate& a, const ControlTemplate& b)
{
    return a.id == b.id && a.className == b.className && a.text == b.text && a.x == b.x && a.y == b.y &&
           a.cx == b.cx && a.cy == b.cy && a.style == b.style && a.exStyle == b.exStyle;
}

std::ostream& operator<<(std::ostream& out, const ControlTemplate& c)
{
    // The id is printed signed, so 0xFFFFFFFF shows as -1. std::dec afterwards leaves the stream
    // in decimal for later output.
    return out << "id " << static_cast<int32_t>(c.id) << " class " << Narrow(c.className) << " text \""
               << Narrow(c.text) << "\" at " << c.x << "," << c.y << " size " << c.cx << "x" << c.cy
               << std::hex << " style 0x" << c.style << " exstyle 0x" << c.exStyle << std::dec;
}

// Windows names the predefined classes by number; a template may also spell them out.
std::wstring PredefinedClass(const std::wstring& name)
{
    // The comparison ignores case, so "BUTTON" maps to "#128" as well.
    if (_wcsicmp(name.c_str(), L"Button") == 0)
        return L"#128";
    if (_wcsicmp(name.c_str(), L"Static") == 0)
        return L"#130";
    return name;
}

TEST_F(LauncherResources, SplashTemplateIsDialogNine)
{
    std::vector<uint8_t> bytes = Resource(RT_DIALOG, 9);
    ASSERT_FALSE(bytes.empty()) << "dialog 9 in English (United Kingdom)";
    TemplateReader in(bytes);

    // An extended template starts with version 1 and then 0xFFFF, so a classic template fails
    // these two checks.
    EXPECT_EQ(1, in.Word()) << "extended template";
    EXPECT_EQ(0xFFFF, in.Word());
    in.Dword();  // help id
    EXPECT_EQ(0x00060280u, in.Dword()) << "extended style";
    EXPECT_EQ(0x90000848u, in.Dword()) << "style";
    // The count comes before the position and size, and it bounds the control loop below.
    uint16_t controlCount = in.Word();
    EXPECT_EQ(0, static_cast<int16_t>(in.Word()));
    EXPECT_EQ(0, static_cast<int16_t>(in.Word()));
    EXPECT_EQ(267, static_cast<int16_t>(in.Word()));
    EXPECT_EQ(142, static_cast<int16_t>(in.Word()));
    EXPECT_EQ(L"", in.NameOrNumber()) << "no menu";
    EXPECT_EQ(L"", in.NameOrNumber()) << "the standard dialog class";
    EXPECT_EQ(L"", in.Text()) << "no caption";
    // The font fields are read without looking at the style; the reader takes it that this
    // template carries them.
    EXPECT_EQ(8, in.Word()) << "points";
    EXPECT_EQ(400, in.Word()) << "weight";
    EXPECT_EQ(0, in.Byte()) << "not italic";
    EXPECT_EQ(1, in.Byte()) << "character set";
    EXPECT_EQ(L"MS Shell Dlg", in.Text());

    std::vector<ControlTemplate> controls;
    // The loop stops once the reader has failed, so a truncated resource ends at the assertion
    // below instead of filling in more controls.
    for (int i = 0; i < controlCount && in.Ok(); ++i) {
        // Each control item starts on a four-byte boundary after the text before it.
        in.AlignToDword();
        ControlTemplate c;
        in.Dword();  // help id
        c.exStyle = in.Dword();
        c.style = in.Dword();
        c.x = static_cast<int16_t>(in.Word());
        c.y = static_cast<int16_t>(in.Word());
        c.cx = static_cast<int16_t>(in.Word());
        c.cy = static_cast<int16_t>(in.Word());
        // Extended items keep the id as a DWORD, which is why the picture's id is compared as
        // 0xFFFFFFFF.
        c.id = in.Dword();
        // A class spelled out as "Static" or "Button" is turned into its number, so it matches the
        // expected "#130" or "#128".
        c.className = PredefinedClass(in.NameOrNumber());
        c.text = in.NameOrNumber();
        // The word gives the number of bytes of creation data that follow; 0 skips nothing.
        in.Skip(in.Word());  // creation data
        controls.push_back(c);
    }
    ASSERT_TRUE(in.Ok());

    const std::vector<ControlTemplate> expected = {
        {1001, L"#130", L"   ", 0, 123, 267, 18, 0x50820201, 0x00000200},
        {0xFFFFFFFF, L"#130", L"#104", 0, 0, 267, 123, 0x5000080E, 0},
        {1004, L"#128", L"<playgame>", 55, 125, 76, 14, 0x50010000, 0},
        {1005, L"#128", L"<options>", 140, 125, 73, 14, 0x50010000, 0},
    };
    // Comparing whole vectors makes the order count as well as the contents.
    EXPECT_EQ(expected, controls) << "in template order, which is the tab order";
}

TEST_F(LauncherResources, SplashPictureIsAnUncompressed24BitBitmap)
{
    std::vector<uint8_t> bytes = Resource(RT_BITMAP, 104);
    // Ensures the memcpy below stays inside the buffer.
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    // Copying the header out reads it whatever the buffer's alignment.
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(400, header.biWidth);
    // A negative height marks a top-down bitmap, so either sign is accepted.
    EXPECT_EQ(200, header.biHeight < 0 ? -header.biHeight : header.biHeight);
    EXPECT_EQ(24, header.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header.biCompression);
    // Rows are padded to four bytes: 400 × 3 = 1200 is already a multiple of four, so 200 rows
    // need 240000 bytes after the header. The check takes it that the pixels follow the header
    // directly.
    EXPECT_GE(bytes.size(), sizeof header + 200u * ((400u * 3 + 3) & ~3u)) << "all pixels present";
}

}  // namespace
