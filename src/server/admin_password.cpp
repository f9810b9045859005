/*
 * Builds the password one independently drawn character at a time.
 */
#include "server/admin_password.h"

#include <QRandomGenerator>

std::string generatedAdminPassword()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string password;
    for (int i = 0; i < kGeneratedAdminPasswordLength; ++i)
        password += kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)];
    return password;
}
