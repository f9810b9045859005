#include "server/pseudo_console_win.h"

#include "platform/wine_win.h"

namespace {

// Declared by the SDK only for Windows 10 1809 and later, and looked up at run
// time so that the program still starts on a system without them.
using CreatePseudoConsoleFunction = HRESULT(WINAPI *)(COORD size, HANDLE input, HANDLE output, DWORD flags,
                                                      void **console);
using ClosePseudoConsoleFunction = void(WINAPI *)(void *console);
constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;  // PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE

// Wide enough that no line of SteamCMD's is ever wrapped.
constexpr COORD kConsoleSize{400, 50};

template <typename Function> Function kernelFunction(const char *name)
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // Through void(*)(), the one cast between function types that compilers accept without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, name)));
}

void closeHandle(HANDLE &handle)
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

PseudoConsole::~PseudoConsole()
{
    // Closing the output first breaks the channel, so the console's close cannot wait for a reader.
    closeHandle(m_output);
    close();
    if (!m_attributeList.empty())
        DeleteProcThreadAttributeList(reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_attributeList.data()));
}

bool PseudoConsole::open()
{
    const auto create = kernelFunction<CreatePseudoConsoleFunction>("CreatePseudoConsole");
    // Wine makes pseudo consoles but starts no process in one: the process
    // writes to the application's own console instead, and its output would be lost.
    if (!create || runningUnderWine())
        return false;
    HANDLE consoleInput = nullptr;
    HANDLE consoleOutput = nullptr;
    if (!CreatePipe(&consoleInput, &m_input, nullptr, 0))
        return false;
    if (!CreatePipe(&m_output, &consoleOutput, nullptr, 0)) {
        closeHandle(consoleInput);
        closeHandle(m_input);
        return false;
    }
    const HRESULT created = create(kConsoleSize, consoleInput, consoleOutput, 0, &m_console);
    // The console keeps copies of its ends.
    closeHandle(consoleInput);
    closeHandle(consoleOutput);
    if (FAILED(created)) {
        m_console = nullptr;
        closeHandle(m_input);
        closeHandle(m_output);
        return false;
    }

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    m_attributeList.resize(size);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_attributeList.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        m_attributeList.clear();
        close();
        return false;
    }
    if (!UpdateProcThreadAttribute(list, 0, kPseudoConsoleAttribute, m_console, sizeof m_console, nullptr, nullptr)) {
        close();
        return false;
    }
    m_startup.lpAttributeList = list;
    return true;
}

HANDLE PseudoConsole::takeOutput()
{
    const HANDLE output = m_output;
    m_output = nullptr;
    return output;
}

void PseudoConsole::attachTo(QProcess::CreateProcessArguments *arguments)
{
    m_startup.StartupInfo = *arguments->startupInfo;
    m_startup.StartupInfo.cb = sizeof m_startup;
    // The console's own handles, not QProcess's pipes. Invalid handles must be
    // given explicitly: without them a process whose own output is redirected
    // (a log file, a test runner's pipe) passes that on instead.
    m_startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
    m_startup.StartupInfo.hStdInput = INVALID_HANDLE_VALUE;
    m_startup.StartupInfo.hStdOutput = INVALID_HANDLE_VALUE;
    m_startup.StartupInfo.hStdError = INVALID_HANDLE_VALUE;
    arguments->startupInfo = &m_startup.StartupInfo;
    arguments->inheritHandles = false;
    arguments->flags |= EXTENDED_STARTUPINFO_PRESENT;
    arguments->flags &= ~static_cast<DWORD>(CREATE_NO_WINDOW);
}

bool PseudoConsole::interrupt()
{
    DWORD written = 0;
    return m_input && WriteFile(m_input, "\x03", 1, &written, nullptr) && written == 1;
}

void PseudoConsole::close()
{
    if (m_console)
        kernelFunction<ClosePseudoConsoleFunction>("ClosePseudoConsole")(m_console);
    m_console = nullptr;
    closeHandle(m_input);
}
