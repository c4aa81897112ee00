/*
 * Reads extended dialog templates (DLGTEMPLATEEX) back out of a module's resources so that tests
 * can compare a dialog field by field. ResourceModule loads a file as data and copies out the
 * bytes of one resource in one language. ParseDialogTemplate then walks those bytes with
 * TemplateReader in the template's own field order: the header, a font block only when the style
 * asks for one, and then each control starting on a four-byte boundary. The reader never stops on
 * short input; a read past the end gives 0 and clears Ok(). The template is marked valid only if
 * every announced control was read, and control class names are turned into their "#n" form so
 * that either spelling compares equal.
 */
#include "tests/wine/harness/dialog_template.h"

#include "tests/wine/harness/harness.h"

namespace harness {

namespace {

// Reads the little-endian fields of a template in order; reading past the end leaves
// Ok() false and gives zeros.
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    uint8_t Byte() { return static_cast<uint8_t>(Read(1)); }
    uint16_t Word() { return static_cast<uint16_t>(Read(2)); }
    int16_t Short() { return static_cast<int16_t>(Read(2)); }
    uint32_t Dword() { return static_cast<uint32_t>(Read(4)); }

    // A 0xFFFF marker means an ordinal follows, so FFFF 0082 gives "#130"; otherwise a
    // zero-terminated string follows, which may be empty.
    std::wstring NameOrNumber()
    {
        if (Peek() == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return Text();
    }
    std::wstring Text()
    {
        std::wstring text;
        // Past the end Word() returns 0, so an unterminated string stops there with Ok() false
        // instead of looping.
        for (uint16_t c = Word(); c != 0 && ok_; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }
    // Rounds up to the next multiple of 4 from the start of the bytes: 13 becomes 16, and 16 stays
    // 16.
    void AlignToDword() { at_ = (at_ + 3) & ~static_cast<size_t>(3); }
    void Skip(size_t count) { at_ += count; }
    // Skip can move at_ past the end without a failed read, so Ok() also compares the position
    // with the size.
    bool Ok() const { return ok_ && at_ <= bytes_.size(); }

private:
    uint16_t Peek() const
    {
        // Little-endian, like Read; within two bytes of the end it gives 0, which makes
        // NameOrNumber read a string.
        return at_ + 2 <= bytes_.size() ? static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8) : 0;
    }
    uint32_t Read(size_t size)
    {
        if (at_ + size > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += size;
        return value;
    }

    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Resource compilers may spell a predefined class out or give its number.
std::wstring PredefinedClass(const std::wstring& name)
{
    static const struct {
        const wchar_t* name;
        const wchar_t* number;
    } kClasses[] = {
        {L"Button", L"#128"}, {L"Edit", L"#129"}, {L"Static", L"#130"},
        {L"ListBox", L"#131"}, {L"ScrollBar", L"#132"}, {L"ComboBox", L"#133"},
    };
    // Matched without regard to case; names that are not in the table, including ones already
    // given as "#n", come back unchanged.
    for (const auto& known : kClasses) {
        if (_wcsicmp(name.c_str(), known.name) == 0)
            return known.number;
    }
    return name;
}

}  // namespace

ResourceModule::ResourceModule(const std::wstring& path)
    : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
{
}

ResourceModule::~ResourceModule()
{
    if (module_)
        FreeLibrary(module_);
}

std::vector<uint8_t> ResourceModule::Bytes(const wchar_t* type, int id, WORD language) const
{
    // The language must match exactly; a module that failed to load gives no bytes.
    HRSRC found = module_ ? FindResourceExW(module_, type, MAKEINTRESOURCEW(id), language) : nullptr;
    if (!found)
        return {};
    const uint8_t* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
    // The bytes are copied so that they stay usable after the module is freed.
    return bytes ? std::vector<uint8_t>(bytes, bytes + SizeofResource(module_, found)) : std::vector<uint8_t>();
}

bool operator==(const DialogControl& a, const DialogControl& b)
{
    return a.id == b.id && a.className == b.className && a.text == b.text && a.x == b.x && a.y == b.y &&
           a.cx == b.cx && a.cy == b.cy && a.style == b.style && a.exStyle == b.exStyle;
}

std::ostream& operator<<(std::ostream& out, const DialogControl& c)
{
    return out << "id " << static_cast<int32_t>(c.id) << " class " << Narrow(c.className) << " text \""
               << Narrow(c.text) << "\" at " << c.x << "," << c.y << " size " << c.cx << "x" << c.cy << std::hex
               << " style 0x" << c.style << " exstyle 0x" << c.exStyle << std::dec;
}

DialogTemplate ParseDialogTemplate(const std::vector<uint8_t>& bytes)
{
    DialogTemplate dialog;
    TemplateReader in(bytes);
    // An extended template starts with version 1 and the signature 0xFFFF; anything else returns
    // at once with valid false.
    if (in.Word() != 1 || in.Word() != 0xFFFF)
        return dialog;
    in.Dword();  // help id
    dialog.exStyle = in.Dword();
    dialog.style = in.Dword();
    // The number of controls the header announces, which valid is checked against at the end.
    uint16_t controlCount = in.Word();
    dialog.x = in.Short();
    dialog.y = in.Short();
    dialog.cx = in.Short();
    dialog.cy = in.Short();
    dialog.menu = in.NameOrNumber();
    dialog.className = in.NameOrNumber();
    dialog.caption = in.Text();
    // The font fields are present only when the style has DS_SETFONT or DS_SHELLFONT, so without
    // either they stay 0 and empty.
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog.pointSize = in.Word();
        dialog.weight = in.Word();
        dialog.italic = in.Byte();
        dialog.charSet = in.Byte();
        dialog.font = in.Text();
    }
    // Stops at the first failed read instead of filling controls with zeros.
    for (int i = 0; i < controlCount && in.Ok(); ++i) {
        in.AlignToDword();
        DialogControl c;
        in.Dword();  // help id
        c.exStyle = in.Dword();
        c.style = in.Dword();
        c.x = in.Short();
        c.y = in.Short();
        c.cx = in.Short();
        c.cy = in.Short();
        c.id = in.Dword();
        c.className = PredefinedClass(in.NameOrNumber());
        c.text = in.NameOrNumber();
        // A word gives the length of the creation data, and that many bytes are skipped.
        in.Skip(in.Word());  // creation data
        dialog.controls.push_back(c);
    }
    // A short template yields fewer controls than announced, so both checks are needed.
    dialog.valid = in.Ok() && dialog.controls.size() == controlCount;
    return dialog;
}

}  // namespace harness
