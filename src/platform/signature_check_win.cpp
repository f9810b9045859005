#include "platform/signature_check.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <QCoreApplication>
#include <QDir>

#include <array>

namespace {

// The subject names under which Valve signs SteamCMD.
constexpr std::array valveSigners{L"Valve Corp.", L"Valve Corporation"};

QString systemMessage(LONG code)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString message = length ? QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed()
                             : QCoreApplication::translate("SignatureCheck", "error 0x%1")
                                   .arg(static_cast<quint32>(code), 8, 16, QLatin1Char('0'));
    LocalFree(buffer);
    return message;
}

// The simple name of the certificate that signed the verified file, or "" when unknown.
QString signerName(HANDLE stateData)
{
    CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(stateData);
    if (!provider)
        return {};
    CRYPT_PROVIDER_SGNR *signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer)
        return {};
    CRYPT_PROVIDER_CERT *certificate = WTHelperGetProvCertFromChain(signer, 0);
    if (!certificate || !certificate->pCert)
        return {};
    std::array<wchar_t, 256> name{};
    const DWORD length = CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(),
                                            static_cast<DWORD>(name.size()));
    return length > 1 ? QString::fromWCharArray(name.data(), static_cast<qsizetype>(length - 1)) : QString();
}

}  // namespace

Result<Done> checkValveSignature(const QString &executablePath)
{
    const std::wstring path = QDir::toNativeSeparators(executablePath).toStdWString();

    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = path.c_str();

    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &file;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;
    trust.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    // The signer is read from the verification's state, which is released afterwards in every case.
    const QString signer = status == ERROR_SUCCESS ? signerName(trust.hWVTStateData) : QString();
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);

    if (status != ERROR_SUCCESS)
        return Failure{QCoreApplication::translate("SignatureCheck", "%1 has no valid signature: %2")
                           .arg(executablePath, systemMessage(status))};
    for (const wchar_t *valve : valveSigners) {
        if (signer == QString::fromWCharArray(valve))
            return Done{};
    }
    return Failure{
        QCoreApplication::translate("SignatureCheck", "%1 is not signed by Valve (signer: %2).")
            .arg(executablePath, signer.isEmpty() ? QCoreApplication::translate("SignatureCheck", "unknown") : signer)};
}
