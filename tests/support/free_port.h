#pragma once

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

// A port on 127.0.0.1 that was free a moment ago, for a fake server to listen on.
inline quint16 freeLocalPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}
