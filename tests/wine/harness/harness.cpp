/*
 * Runs the launcher and its dialogs under test: it lays out per-case game folders from the build
 * tree, starts processes with an adjusted environment, finds their visible top-level windows by
 * polling, and reads or presses message boxes and dialog controls. Waits share a 10 ms poll and a
 * GetTickCount deadline, and a process seen to end with an exception code fails the running gtest
 * case. Process, HelperThread, MessageBoxAnswerer and ScopedRegistryValue each undo their work in
 * their destructor. MessageBoxAnswerer's thread records each box under a lock before handing it to
 * the test's answer callback.
 */
#include "tests/wine/harness/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <utility>

namespace harness {

namespace {

// Poll interval shared by every wait loop here, and by the answerer thread's stop wait.
constexpr DWORD kPollMs = 10;

// Turns forward slashes into backslashes so that paths built from the build directory macro join
// with the backslash-based helpers below.
std::wstring Backslashes(std::wstring path)
{
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

// Deletes a folder depth-first: files first, then each subfolder recursively, then the folder
// itself. Only the removal of the top folder decides the result, so a missing folder returns
// false.
bool DeleteTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(JoinPath(folder, L"*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = JoinPath(folder, name);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteTree(path);
            } else {
                // A read-only file would make DeleteFileW fail, so its attributes are cleared
                // first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    return RemoveDirectoryW(folder.c_str()) != 0;
}

// Creates each ancestor in turn, then the folder. The search starts at index 3 to skip a drive
// root such as "C:\": for "C:\a\b" it creates "C:\a" and then "C:\a\b". Errors for folders that
// already exist are ignored.
void MakeFolders(const std::wstring& folder)
{
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

std::wstring BuildDir()
{
    return Backslashes(TARNWICK_BUILD_DIR);
}

std::wstring GameDir()
{
    return JoinPath(BuildDir(), L"game");
}

std::wstring TestBinDir()
{
    return JoinPath(BuildDir(), L"tests\\bin");
}

// Any earlier run's files go first, so each case starts with an empty test-runs\name folder.
std::wstring FreshRunDir(const std::wstring& name)
{
    std::wstring folder = JoinPath(JoinPath(BuildDir(), L"test-runs"), name);
    DeleteTree(folder);
    MakeFolders(folder);
    return folder;
}

// Adds a separator only when needed: ("C:\x", "y") gives "C:\x\y", ("C:\", "y") gives "C:\y", and
// ("", "y") gives "y".
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == L'\\')
        return folder + name;
    return folder + L"\\" + name;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// With no new name, the copy keeps the source's own name, taken after its last slash or backslash.
// FALSE lets the copy overwrite a file of that name in folder.
bool CopyInto(const std::wstring& source, const std::wstring& folder, const std::wstring& newName)
{
    std::wstring name = newName;
    if (name.empty()) {
        size_t slash = source.find_last_of(L"\\/");
        name = slash == std::wstring::npos ? source : source.substr(slash + 1);
    }
    return CopyFileW(source.c_str(), JoinPath(folder, name).c_str(), FALSE) != 0;
}

// Reads in 4 KB chunks until fread returns 0. A file that cannot be opened gives the same empty
// vector as an empty file.
std::vector<uint8_t> ReadBytes(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    // fwrite is skipped for an empty vector, so that writing zero bytes still counts as success.
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close result counts too, because buffered bytes are only flushed when the file is
    // closed.
    return std::fclose(file) == 0 && written;
}

std::string ReadText(const std::wstring& path)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Converts UTF-8 in two passes: the first call returns the needed length, the second fills the
// buffer. Empty input returns early, because a zero length is not a valid input to the conversion
// call.
std::wstring Widen(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// Mirror of Widen from UTF-16 to UTF-8, with the same two-pass sizing and early return on empty
// input.
std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], length,
                        nullptr, nullptr);
    return narrow;
}

// path is initialised from FreshRunDir first, so the copies land in an emptied folder. Copy
// failures are not reported; a test sees them only when the launcher is missing.
GameFolder::GameFolder(const std::wstring& name, bool withPhysXLoader) : path(FreshRunDir(name))
{
    CopyInto(JoinPath(GameDir(), L"Tarnwick.exe"), path);
    CopyInto(JoinPath(GameDir(), L"LocalisedStrings.dll"), path);
    CreateDirectoryW(JoinPath(path, L"plugins").c_str(), nullptr);
    if (withPhysXLoader)
        CopyInto(JoinPath(GameDir(), L"PhysXLoader.dll"), path);
}

std::wstring GameFolder::Launcher() const
{
    return JoinPath(path, L"Tarnwick.exe");
}

bool GameFolder::InstallGameManager(const std::wstring& libraryPath) const
{
    return CopyInto(libraryPath, JoinPath(path, L"plugins"), L"gamemanager.twp");
}

bool GameFolder::WriteOptions(const std::vector<uint8_t>& bytes) const
{
    return WriteBytes(File(L"options.bin"), bytes);
}

std::vector<uint8_t> GameFolder::ReadOptions() const
{
    return ReadBytes(File(L"options.bin"));
}

std::wstring GameFolder::File(const std::wstring& name) const
{
    return JoinPath(path, name);
}

// std::exchange leaves the source with no handle, so its destructor's Kill does nothing.
Process::Process(Process&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0))
{
}

// The process this object held is killed and its handle closed before the other's is taken over.
Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        Kill();
        process_ = std::exchange(other.process_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process()
{
    Kill();
}

// Builds a Unicode environment block. Each existing "NAME=value" entry whose name matches a change
// (case-insensitively, as Windows treats names) is replaced; otherwise the change is appended.
static std::vector<wchar_t> EnvironmentWith(const std::vector<std::wstring>& changes)
{
    std::vector<std::wstring> variables;
    wchar_t* block = GetEnvironmentStringsW();
    // The block is a run of NUL-terminated strings that ends with an empty one, so the loop stops
    // at a leading NUL.
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1)
        variables.emplace_back(entry);
    FreeEnvironmentStringsW(block);

    for (const std::wstring& change : changes) {
        // The '=' stays in the prefix, so that "PATH=" does not match "PATHEXT=...".
        std::wstring name = change.substr(0, change.find(L'=') + 1);
        bool replaced = false;
        for (std::wstring& variable : variables) {
            if (_wcsnicmp(variable.c_str(), name.c_str(), name.size()) == 0) {
                variable = change;
                replaced = true;
            }
        }
        if (!replaced)
            variables.push_back(change);
    }

    std::vector<wchar_t> result;
    for (const std::wstring& variable : variables)
        result.insert(result.end(), variable.c_str(), variable.c_str() + variable.size() + 1);
    result.push_back(L'\0');
    return result;
}

Process Process::Start(const std::wstring& program, const std::wstring& arguments,
                       const std::wstring& folder, const std::vector<std::wstring>& environment,
                       const std::wstring& desktop)
{
    Process started;
    // The program is quoted so that a path with spaces stays a single first argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    // CreateProcessW may write into its command line, so it gets a mutable copy rather than the
    // string's own buffer.
    std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back(L'\0');
    std::vector<wchar_t> block = EnvironmentWith(environment);

    std::vector<wchar_t> desktopName(desktop.begin(), desktop.end());
    desktopName.push_back(L'\0');

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!desktop.empty())
        startup.lpDesktop = desktopName.data();
    PROCESS_INFORMATION info = {};
    // CREATE_UNICODE_ENVIRONMENT is required because the block holds wchar_t strings. If the call
    // fails, an unstarted Process is returned and Started() is false.
    if (CreateProcessW(program.c_str(), mutableLine.data(), nullptr, nullptr, FALSE,
                       CREATE_UNICODE_ENVIRONMENT, block.data(), folder.empty() ? nullptr : folder.c_str(),
                       &startup, &info)) {
        // Only the process handle is kept, so the thread handle is closed at once.
        CloseHandle(info.hThread);
        started.process_ = info.hProcess;
        started.id_ = info.dwProcessId;
    }
    return started;
}

bool Process::Running() const
{
    // A zero-timeout wait that times out means the process has not yet been signalled as ended.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool IsExceptionCode(DWORD exitCode)
{
    // Exception codes have 0xC in their top four bits: 0xC0000005 masks to 0xC0000000 and counts,
    // while an exit code of 1 masks to 0 and does not.
    return (exitCode & 0xF0000000u) == 0xC0000000u;
}

// A crash is a failure of the case whatever the test goes on to check.
static void ReportCrash(DWORD processId, DWORD exitCode)
{
    if (IsExceptionCode(exitCode))
        ADD_FAILURE() << "process " << processId << " crashed with exception code 0x" << std::hex << exitCode;
}

bool Process::WaitForExit(DWORD timeoutMs, DWORD* exitCode)
{
    // Returns false for an unstarted process and on timeout; the exit code is read only after the
    // handle is signalled.
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    ReportCrash(id_, code);
    if (exitCode)
        *exitCode = code;
    return true;
}

// Safe to call again, and after a move, because it resets both fields.
void Process::Kill()
{
    if (!process_)
        return;
    if (Running()) {
        TerminateProcess(process_, 0xDEAD);
        // Up to five seconds for the termination to complete before the handle is closed.
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

namespace {

// Carries the filters and the result vector through EnumWindows' single LPARAM.
struct EnumState {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter)
{
    auto* state = reinterpret_cast<EnumState*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == state->processId && IsWindowVisible(window) &&
        (!state->className || ClassName(window) == state->className))
        state->found->push_back(window);
    // TRUE keeps EnumWindows going, so every matching window is collected.
    return TRUE;
}

}  // namespace

// EnumWindows covers only top-level windows, so child controls never appear here. A null className
// accepts every class.
std::vector<HWND> VisibleWindows(DWORD processId, const wchar_t* className)
{
    std::vector<HWND> found;
    EnumState state = {processId, className, &found};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&state));
    return found;
}

// No handle is opened for the test's own process, which cannot end while it waits. If OpenProcess
// fails, only the timeout ends the wait.
HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& predicate, DWORD timeoutMs)
{
    // A process that has ended shows no more windows: the wait ends at once instead of
    // running out its time, and a crash fails the case with its exception code.
    HANDLE process = processId == GetCurrentProcessId()
                         ? nullptr
                         : OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    DWORD start = GetTickCount();
    HWND found = nullptr;
    for (;;) {
        for (HWND window : VisibleWindows(processId)) {
            if (predicate(window)) {
                found = window;
                break;
            }
        }
        // Windows are checked before the deadline and before the exit test, so a window found on
        // the last pass is still returned. The unsigned subtraction stays correct when
        // GetTickCount wraps.
        if (found || GetTickCount() - start >= timeoutMs)
            break;
        if (process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            GetExitCodeProcess(process, &exitCode);
            ReportCrash(processId, exitCode);
            break;
        }
        Sleep(kPollMs);
    }
    if (process)
        CloseHandle(process);
    return found;
}

HWND WaitForDialogWithControl(DWORD processId, int controlId, DWORD timeoutMs)
{
    return WaitForWindow(
        processId,
        [controlId](HWND window) {
            // "#32770" is the class name of standard dialogs.
            return ClassName(window) == L"#32770" && GetDlgItem(window, controlId) != nullptr;
        },
        timeoutMs);
}

bool IsMessageBox(HWND window)
{
    return ClassName(window) == L"#32770" && GetDlgItem(window, 0xFFFF) != nullptr;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs)
{
    return WaitForWindow(processId, IsMessageBox, timeoutMs);
}

MessageBoxInfo ReadMessageBox(HWND box)
{
    return MessageBoxInfo{WindowText(box), ControlText(box, 0xFFFF), MessageBoxIcon(box)};
}

namespace {

// A message box's icon: its static control of the icon kind.
HWND IconControl(HWND box)
{
    // Walks the box's children in z-order and returns the first static control with the icon
    // style.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

// The colours of a picture of width x height that paint draws, row by row from the top.
std::vector<COLORREF> Picture(int width, int height, const std::function<void(HDC)>& paint)
{
    std::vector<COLORREF> colours;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so index 0 is the top-left pixel and rows follow
    // from the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    // An empty vector comes back when the bitmap cannot be created; callers treat empty as "no
    // picture".
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        paint(memory);
        // GDI can batch drawing, so it is flushed before the bits are read.
        GdiFlush();
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < width * height; ++i)
            colours.push_back(RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF));
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return colours;
}

}  // namespace

UINT MessageBoxIcon(HWND box)
{
    HWND control = IconControl(box);
    if (!control)
        return 0;
    DWORD_PTR icon = 0;
    // A box that does not answer within two seconds gives kUnknownIcon; a null icon handle means
    // the control shows no icon.
    if (!SendMessageTimeoutW(control, STM_GETICON, 0, 0, SMTO_NORMAL, 2000, &icon))
        return kUnknownIcon;
    if (!icon)
        return 0;

    // The handle is the box's process's own, so the icon is told by what the control shows
    // on the screen: each system icon in turn is drawn over the control's background (its
    // top-left pixel, which none of them covers) as the control draws it, and the one that
    // gives the same picture is the icon shown.
    static const struct {
        UINT flag;
        const wchar_t* icon;
    } kSystemIcons[] = {
        {MB_ICONERROR, IDI_HAND},
        {MB_ICONQUESTION, IDI_QUESTION},
        {MB_ICONWARNING, IDI_EXCLAMATION},
        {MB_ICONINFORMATION, IDI_ASTERISK},
    };
    // Retried for up to two seconds, because the comparison is exact and fails until the box has
    // painted its icon.
    DWORD start = GetTickCount();
    do {
        RECT rect;
        GetWindowRect(control, &rect);
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        // Captured from the screen with the control's screen rectangle, so the picture is what is
        // actually displayed.
        std::vector<COLORREF> shown = Picture(width, height, [&](HDC memory) {
            HDC screen = GetDC(nullptr);
            BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
            ReleaseDC(nullptr, screen);
        });
        if (!shown.empty()) {
            for (const auto& candidate : kSystemIcons) {
                std::vector<COLORREF> drawn = Picture(width, height, [&](HDC memory) {
                    HBRUSH background = CreateSolidBrush(shown.front());
                    RECT all = {0, 0, width, height};
                    FillRect(memory, &all, background);
                    DeleteObject(background);
                    DrawIconEx(memory, 0, 0, LoadIconW(nullptr, candidate.icon), width, height, 0, nullptr, DI_NORMAL);
                });
                // The first candidate that matches pixel for pixel wins; candidates are tried in
                // the table's order.
                if (drawn == shown)
                    return candidate.flag;
            }
        }
        Sleep(kPollMs);
    } while (GetTickCount() - start < 2000);
    return kUnknownIcon;
}

void PressButton(HWND dialog, int buttonId)
{
    // Messages are posted, not sent, so the caller never blocks in a modal loop that the dialog
    // may be running on the test's own thread.
    HWND button = GetDlgItem(dialog, buttonId);
    if (button)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

void PressEnter(HWND dialog)
{
    // The key goes to the control that has the focus, as a key press would.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = dialog;
    // The focus is used only when it is the dialog or one of its children; otherwise the key goes
    // to the dialog itself.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus)))
        target = info.hwndFocus;
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    // The key-up lParam sets the previous-state and transition bits that mark a release.
    PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

int DefaultButton(HWND dialog)
{
    // The button drawn as the default one; DM_GETDEFID is not kept up to date by every
    // message box.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // BS_TYPEMASK isolates the button type, so checkboxes and plain push buttons are skipped.
        if (ClassName(child) == L"Button" && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    }
    return 0;
}

HWND Owner(HWND window)
{
    return GetWindow(window, GW_OWNER);
}

// work_ is set in the initialiser list before the thread starts, because Run reads it through
// this.
HelperThread::HelperThread(std::function<void()> work) : work_(std::move(work))
{
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

HelperThread::~HelperThread()
{
    // Waits without a time limit, so work must end for the destructor to return.
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}

DWORD WINAPI HelperThread::Run(void* self)
{
    static_cast<HelperThread*>(self)->work_();
    return 0;
}

MessageBoxAnswerer::MessageBoxAnswerer(DWORD processId, std::function<void(const SeenMessageBox&)> answer)
    : processId_(processId), answer_(std::move(answer))
{
    InitializeCriticalSection(&lock_);
    // A manual-reset event stays signalled once set, so every later wait in Watch sees the stop.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    // The thread is joined before its event and lock are freed, because Watch uses both until it
    // returns.
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
}

std::vector<SeenMessageBox> MessageBoxAnswerer::Seen() const
{
    // Seen returns a copy taken under the lock, since the watch thread may be appending at the
    // same time.
    EnterCriticalSection(&lock_);
    std::vector<SeenMessageBox> copy = seen_;
    LeaveCriticalSection(&lock_);
    return copy;
}

DWORD WINAPI MessageBoxAnswerer::Watch(void* parameter)
{
    auto* self = static_cast<MessageBoxAnswerer*>(parameter);
    // The timed wait doubles as the poll sleep, and it returns at once when the destructor signals
    // stop.
    while (WaitForSingleObject(self->stop_, kPollMs) == WAIT_TIMEOUT) {
        for (HWND window : VisibleWindows(self->processId_)) {
            if (!IsMessageBox(window))
                continue;
            MessageBoxInfo info = ReadMessageBox(window);
            SeenMessageBox box = {window, Owner(window), info.caption, info.text, DefaultButton(window), info.icon};
            EnterCriticalSection(&self->lock_);
            // The box is recorded before answer runs, so Seen includes it even if answer blocks or
            // fails.
            self->seen_.push_back(box);
            LeaveCriticalSection(&self->lock_);
            self->answer_(box);
            // One answer per box: wait until it has gone before looking again.
            WaitForWindowGone(window, 10000);
        }
    }
    return 0;
}

std::wstring WindowText(HWND window)
{
    // Not SMTO_ABORTIFHUNG: Wine counts a thread that has not asked for a message for five
    // seconds as hung, as a test's main thread can be when it shows its first box after a
    // slow start, and the text would then read as empty at once.
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000,
                        &copied);
    // The buffer is zero-filled, so a failed or timed-out message gives an empty string, and text
    // longer than 1023 characters is cut short.
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring ControlText(HWND dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    return control ? WindowText(control) : std::wstring();
}

bool ControlVisible(HWND dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    // Only the control's own WS_VISIBLE style is read, so a control inside a hidden dialog can
    // still count as visible.
    return control && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool ControlEnabled(HWND dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    return control && IsWindowEnabled(control);
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    // A window counts as gone once it is destroyed or merely hidden.
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(kPollMs);
    }
    return true;
}

bool SaveScreenshot(HWND window, const std::wstring& path)
{
    // A window that has just appeared may not have painted itself yet, and Wine hands
    // what a window painted to the X server a moment later.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(150);
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // With a positive height the rows are stored bottom-up, exactly as a BMP file lays them out,
    // so the bits are copied unchanged.
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool saved = false;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        // Copies from the screen, so anything overlapping the window appears in the picture.
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        // BMP rows are padded to four bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3 gives
        // 16.
        DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
        DWORD imageSize = rowSize * static_cast<DWORD>(height);
        BITMAPFILEHEADER header = {};
        header.bfType = 0x4D42;
        // The pixels start right after the 14-byte file header and the 40-byte info header, at
        // offset 54.
        header.bfOffBits = sizeof header + sizeof info.bmiHeader;
        header.bfSize = header.bfOffBits + imageSize;
        info.bmiHeader.biSizeImage = imageSize;
        std::vector<uint8_t> file(header.bfSize);
        std::memcpy(file.data(), &header, sizeof header);
        std::memcpy(file.data() + sizeof header, &info.bmiHeader, sizeof info.bmiHeader);
        std::memcpy(file.data() + header.bfOffBits, bits, imageSize);
        saved = WriteBytes(path, file);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

std::wstring ScreenshotPath(const std::wstring& name)
{
    std::wstring folder = JoinPath(BuildDir(), L"screenshots");
    // The folder is created on each call, so a caller can write to the returned path straight
    // away.
    MakeFolders(folder);
    return JoinPath(folder, name + L".bmp");
}

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name,
                                         const std::wstring& text)
    : root_(root), key_(key), name_(name)
{
    // The old state is read before the new value is written, so the destructor can put it back.
    Remember();
    HKEY handle;
    if (RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) == ERROR_SUCCESS) {
        // The size includes the terminating NUL, in bytes: "ab" is stored as 6 bytes.
        RegSetValueExW(handle, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
}

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name,
                                         DWORD number)
    : root_(root), key_(key), name_(name)
{
    Remember();
    HKEY handle;
    if (RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(handle, name_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        RegCloseKey(handle);
    }
}

void ScopedRegistryValue::Remember()
{
    HKEY handle;
    if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    // The first query only sizes the value; hadValue_ is set only when the second query has read
    // the data as well.
    if (RegQueryValueExW(handle, name_.c_str(), nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
        oldData_.resize(size);
        if (RegQueryValueExW(handle, name_.c_str(), nullptr, &oldType_, oldData_.data(), &size) == ERROR_SUCCESS)
            hadValue_ = true;
    }
    RegCloseKey(handle);
}

ScopedRegistryValue::~ScopedRegistryValue()
{
    HKEY handle;
    // Only the value is restored: a key created by the constructor stays, and if the key cannot be
    // opened nothing is restored.
    if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_WRITE, &handle) != ERROR_SUCCESS)
        return;
    if (hadValue_)
        RegSetValueExW(handle, name_.c_str(), 0, oldType_, oldData_.data(), static_cast<DWORD>(oldData_.size()));
    else
        RegDeleteValueW(handle, name_.c_str());
    RegCloseKey(handle);
}

}  // namespace harness
