#pragma once

// Reads dialog templates and other resources back out of a module, so that a test can
// check a dialog as the program carries it, field by field.

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace harness {

// A module loaded as data, for reading its resources; unloaded when the object goes.
class ResourceModule {
public:
    explicit ResourceModule(const std::wstring& path);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // The bytes of one resource in one language; empty when there is none.
    std::vector<uint8_t> Bytes(const wchar_t* type, int id, WORD language) const;

private:
    HMODULE module_;
};

struct DialogControl {
    uint32_t id;
    std::wstring className;  // a predefined class by number: "#128" button, "#130" static, "#133" combo box
    std::wstring text;       // "#108" for a resource by number
    int16_t x, y, cx, cy;
    uint32_t style;
    uint32_t exStyle;
};

bool operator==(const DialogControl& a, const DialogControl& b);
std::ostream& operator<<(std::ostream& out, const DialogControl& control);

// An extended template (DLGTEMPLATEEX). A name-or-number field reads "" when empty and
// "#n" for a number; the font fields are read only when the style asks for a font.
struct DialogTemplate {
    bool valid = false;  // false for a template that is not extended or ends early
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu;
    std::wstring className;
    std::wstring caption;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charSet = 0;
    std::wstring font;
    std::vector<DialogControl> controls;  // in template order, which is the tab order
};

DialogTemplate ParseDialogTemplate(const std::vector<uint8_t>& bytes);

}  // namespace harness
