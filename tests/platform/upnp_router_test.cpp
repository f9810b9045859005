// The router through miniupnpc, against a fake router on 127.0.0.1 whose root
// description it is given (no discovery on the network).
#include "platform/upnp_router.h"

#include "support/fake_router.h"

#include <QFuture>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace {

// Runs `call` off this thread, as the check does, while this thread's event loop serves the router.
template <typename Call> auto offThread(Call call)
{
    // The router answers from this thread's event loop, so a plain blocking wait here would leave
    // the call without a reply. If the 20 seconds run out the expectation fails, yet result()
    // still blocks until the call has ended.
    QFuture future = QtConcurrent::run(std::move(call));
    EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000));
    return future.result();
}

constexpr quint16 kPort = 7777;

TEST(UpnpRouter, ShowsTheExternalAddressAndThisPcsAddress)
{
    FakeRouter router(QStringLiteral("203.0.113.7"));
    // The address is copied into the lambda on this thread, so the worker never touches the router
    // object itself.
    const auto look = offThread([url = router.rootDescriptionUrl()] { return upnp_router::look(url, kPort); });
    ASSERT_TRUE(look) << look.failure().reason.toStdString();
    EXPECT_EQ(look.value().externalAddress, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(look.value().localAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(look.value().rootDescriptionUrl, router.rootDescriptionUrl());
    // A port without a forward is a successful look with nothing in it, not a failure.
    EXPECT_FALSE(look.value().forward.has_value());
}

TEST(UpnpRouter, AddsSeesAndRemovesAForward)
{
    FakeRouter router(QStringLiteral("203.0.113.7"));
    const QString url = router.rootDescriptionUrl();
    const auto added = offThread([url] {
        return upnp_router::addForward(url, kPort, QStringLiteral("127.0.0.1"), QStringLiteral("Harbrix: Island"));
    });
    ASSERT_TRUE(added) << added.failure().reason.toStdString();
    // The fake router keys its table by port and protocol, so this also shows that the forward was
    // asked for UDP.
    ASSERT_TRUE(router.mappings().contains(QStringLiteral("7777/UDP")));
    EXPECT_EQ(router.mappings()[QStringLiteral("7777/UDP")].description, QStringLiteral("Harbrix: Island"));

    // A fresh look reads the forward back from the router, so adding and looking have to agree on
    // port and protocol.
    const auto look = offThread([url] { return upnp_router::look(url, kPort); });
    ASSERT_TRUE(look);
    ASSERT_TRUE(look.value().forward.has_value());
    EXPECT_EQ(look.value().forward->internalClient, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(look.value().forward->internalPort, kPort);

    ASSERT_TRUE(offThread([url] { return upnp_router::removeForward(url, kPort); }));
    EXPECT_TRUE(router.mappings().isEmpty());
    // Gone already is what was asked for.
    EXPECT_TRUE(offThread([url] { return upnp_router::removeForward(url, kPort); }));
}

TEST(UpnpRouter, SaysWhenItRefusesAForward)
{
    FakeRouter router(QStringLiteral("203.0.113.7"));
    router.addMapping(kPort, {QStringLiteral("192.168.1.20"), kPort, QStringLiteral("someone else")});
    const auto added = offThread([url = router.rootDescriptionUrl()] {
        return upnp_router::addForward(url, kPort, QStringLiteral("127.0.0.1"), QStringLiteral("Harbrix"));
    });
    ASSERT_FALSE(added);
    EXPECT_EQ(added.failure().kind, upnp_router::Trouble::Refused);
    // 718 is UPnP's error code for a conflicting mapping; the reason must keep it.
    EXPECT_TRUE(added.failure().reason.contains(QStringLiteral("718")));
}

TEST(UpnpRouter, IsNotFoundWhereNothingAnswers)
{
    QString url;
    {
        // The router is destroyed at the end of this block and only its address is kept, so the
        // look goes to a port where nothing listens any more.
        FakeRouter gone(QStringLiteral("203.0.113.7"));
        url = gone.rootDescriptionUrl();
    }
    const auto look = offThread([url] { return upnp_router::look(url, kPort); });
    ASSERT_FALSE(look);
    // Callers can tell a router that is not there from one that answered and refused.
    EXPECT_EQ(look.failure().kind, upnp_router::Trouble::NotFound);
}

}  // namespace
