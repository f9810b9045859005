// Off Windows there is no Windows Firewall to read or change: the check says
// it could not tell, and never claims that a port is open.
#include "platform/windows_firewall.h"

#include <QCoreApplication>

namespace {

class AbsentFirewall final : public WindowsFirewall {
public:
    FirewallReading read(const FirewallQuestion &) const override
    {
        FirewallReading reading;
        reading.why = QCoreApplication::translate("WindowsFirewall", "Windows Firewall can be read on Windows only.");
        return reading;
    }

    Result<Done> allowGamePort(const FirewallQuestion &) override
    {
        return Failure{
            QCoreApplication::translate("WindowsFirewall", "Windows Firewall can be changed on Windows only.")};
    }
};

}  // namespace

std::unique_ptr<WindowsFirewall> makeWindowsFirewall() { return std::make_unique<AbsentFirewall>(); }
