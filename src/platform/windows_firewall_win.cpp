// Windows Firewall through its COM interface INetFwPolicy2, which any user
// may read; a rule is added by one run of netsh with administrator rights,
// which Windows asks the host for (the UAC prompt).
#include "platform/windows_firewall.h"

#include "core/firewall_rule_command.h"

#include <windows.h>

#include <netfw.h>
#include <oleauto.h>
#include <shellapi.h>

#include <QCoreApplication>
#include <QDir>

namespace {

// A rule for every protocol: the Windows SDK's NET_FW_IP_PROTOCOL_ANY, which MinGW's headers leave out.
constexpr long kAnyProtocol = 256;

// How long the host has to answer Windows' prompt and netsh to add the rule.
constexpr DWORD kElevatedRunLimitMs = 2 * 60 * 1000;

template <typename Interface> class ComPointer final {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    ComPointer(const ComPointer &) = delete;
    ComPointer &operator=(const ComPointer &) = delete;
    Interface **out() { return &m_pointer; }
    Interface *operator->() const { return m_pointer; }
    Interface *get() const { return m_pointer; }

private:
    Interface *m_pointer = nullptr;
};

// COM for the calling thread, a worker of the thread pool, for one call.
class ComScope final {
public:
    explicit ComScope(DWORD mode) : m_result(CoInitializeEx(nullptr, mode)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    // Already initialised otherwise (RPC_E_CHANGED_MODE) is usable too.
    bool usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

QString textOf(BSTR text) { return text ? QString::fromWCharArray(text, SysStringLen(text)) : QString(); }

struct RuleFacts {
    bool enabledInbound = false;
    bool allows = false;
    long protocol = 0;
    QString localPorts;
    QString application;
};

RuleFacts factsOf(INetFwRule *rule, long currentProfiles)
{
    RuleFacts facts;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    NET_FW_RULE_DIRECTION direction = NET_FW_RULE_DIR_OUT;
    NET_FW_ACTION action = NET_FW_ACTION_BLOCK;
    long profiles = 0;
    if (FAILED(rule->get_Enabled(&enabled)) || FAILED(rule->get_Direction(&direction)) ||
        FAILED(rule->get_Action(&action)) || FAILED(rule->get_Profiles(&profiles)) ||
        FAILED(rule->get_Protocol(&facts.protocol)))
        return facts;
    facts.enabledInbound = enabled == VARIANT_TRUE && direction == NET_FW_RULE_DIR_IN && (profiles & currentProfiles);
    facts.allows = action == NET_FW_ACTION_ALLOW;
    BSTR ports = nullptr;
    if (SUCCEEDED(rule->get_LocalPorts(&ports)))
        facts.localPorts = textOf(ports);
    SysFreeString(ports);
    BSTR application = nullptr;
    if (SUCCEEDED(rule->get_ApplicationName(&application)))
        facts.application = textOf(application);
    SysFreeString(application);
    return facts;
}

bool coversPort(const RuleFacts &facts, long protocol, quint16 port)
{
    if (facts.protocol != protocol && facts.protocol != kAnyProtocol)
        return false;
    // A rule for any protocol names no ports: it takes every one.
    return facts.protocol == kAnyProtocol
               ? facts.localPorts.isEmpty() || portListCovers(facts.localPorts.toStdString(), port)
               : portListCovers(facts.localPorts.toStdString(), port);
}

bool forProgram(const RuleFacts &facts, const QString &executable)
{
    return facts.application.isEmpty() ||
           QDir::toNativeSeparators(facts.application).compare(executable, Qt::CaseInsensitive) == 0;
}

class SystemFirewall final : public WindowsFirewall {
public:
    FirewallReading read(const FirewallQuestion &question) const override
    {
        FirewallReading reading;
        const ComScope com(COINIT_MULTITHREADED);
        ComPointer<INetFwPolicy2> policy;
        ComPointer<INetFwRules> rules;
        ComPointer<IUnknown> enumerator;
        ComPointer<IEnumVARIANT> variants;
        long currentProfiles = 0;
        if (!com.usable() ||
            FAILED(CoCreateInstance(__uuidof(NetFwPolicy2), nullptr, CLSCTX_INPROC_SERVER, __uuidof(INetFwPolicy2),
                                    reinterpret_cast<void **>(policy.out()))) ||
            FAILED(policy->get_CurrentProfileTypes(&currentProfiles)) || FAILED(policy->get_Rules(rules.out())) ||
            FAILED(rules->get__NewEnum(enumerator.out())) ||
            FAILED(enumerator->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void **>(variants.out())))) {
            reading.why = QCoreApplication::translate("WindowsFirewall", "Windows Firewall's rules could not be read.");
            return reading;
        }
        const QString executable = QDir::toNativeSeparators(question.executablePath);
        reading.gamePort = FirewallVerdict::NotAllowed;
        VARIANT item;
        VariantInit(&item);
        while (variants->Next(1, &item, nullptr) == S_OK) {
            ComPointer<INetFwRule> rule;
            if (item.vt == VT_DISPATCH && item.pdispVal &&
                SUCCEEDED(item.pdispVal->QueryInterface(__uuidof(INetFwRule), reinterpret_cast<void **>(rule.out())))) {
                const RuleFacts facts = factsOf(rule.get(), currentProfiles);
                if (facts.enabledInbound && facts.allows) {
                    if (forProgram(facts, executable) && coversPort(facts, NET_FW_IP_PROTOCOL_UDP, question.gamePort))
                        reading.gamePort = FirewallVerdict::Allowed;
                    if (question.remoteConsolePort &&
                        coversPort(facts, NET_FW_IP_PROTOCOL_TCP, *question.remoteConsolePort))
                        reading.remoteConsoleOpen = true;
                }
            }
            VariantClear(&item);
        }
        return reading;
    }

    Result<Done> allowGamePort(const FirewallQuestion &question) override
    {
        const auto arguments =
            firewallRuleArguments(question.ruleName.toStdString(),
                                  QDir::toNativeSeparators(question.executablePath).toStdString(), question.gamePort);
        if (!arguments)
            return Failure{QCoreApplication::translate("WindowsFirewall",
                                                       "The server's path cannot be given to Windows Firewall.")};
        const std::wstring parameters = QString::fromStdString(joinedArguments(*arguments)).toStdWString();
        // ShellExecuteEx may hand the verb to a shell extension, which wants a single-threaded apartment.
        const ComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SHELLEXECUTEINFOW run{};
        run.cbSize = sizeof run;
        run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        run.lpVerb = L"runas";
        run.lpFile = L"netsh.exe";
        run.lpParameters = parameters.c_str();
        run.nShow = SW_HIDE;
        if (!ShellExecuteExW(&run)) {
            if (GetLastError() == ERROR_CANCELLED)
                return Failure{QCoreApplication::translate("WindowsFirewall",
                                                           "Windows did not get leave to change its firewall.")};
            return Failure{QCoreApplication::translate("WindowsFirewall",
                                                       "netsh could not be started with administrator rights.")};
        }
        if (!run.hProcess)
            return Failure{QCoreApplication::translate("WindowsFirewall", "netsh could not be followed.")};
        const DWORD waited = WaitForSingleObject(run.hProcess, kElevatedRunLimitMs);
        DWORD exitCode = 1;
        const bool ended = waited == WAIT_OBJECT_0 && GetExitCodeProcess(run.hProcess, &exitCode);
        CloseHandle(run.hProcess);
        if (!ended)
            return Failure{QCoreApplication::translate("WindowsFirewall", "netsh did not end within two minutes.")};
        if (exitCode != 0)
            return Failure{
                QCoreApplication::translate("WindowsFirewall", "netsh could not add the rule (exit code %1).")
                    .arg(exitCode)};
        return Done{};
    }
};

}  // namespace

std::unique_ptr<WindowsFirewall> makeWindowsFirewall() { return std::make_unique<SystemFirewall>(); }
