// The proxy choice from the proxy variables: servers by scheme, bypass patterns, local hosts.
#include "platform/system_proxy.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// One row: the server list, the bypass list, the address asked for and the expected answer, either
// "DIRECT" or "PROXY host:port".
struct ProxyCase {
    const char* servers;
    const char* bypass;
    const char* url;
    const char* directive;
};

// An entry with a scheme serves only that scheme, and a bare one serves the rest. An unreadable
// entry is skipped, so "not a server;p:1" gives p:1. A SOCKS entry for https gives DIRECT even
// with a bare server beside it. Bypass patterns ignore case and outer spaces, and <local> covers
// names without a dot, such as "router".
TEST(SystemProxy, ChoosesTheServerForTheAddress)
{
    const ProxyCase cases[] = {
        {"p:8080", "", "https://ostrel.app/version.json", "PROXY p:8080"},
        {"http=a:1;https=b:2", "", "https://ostrel.app/", "PROXY b:2"},
        {"http=a:1;https=b:2", "", "http://ostrel.app/", "PROXY a:1"},
        {"ftp=c:3", "", "https://ostrel.app/", "DIRECT"},
        {"https=socks://s:1080;p:3128", "", "https://ostrel.app/", "DIRECT"},
        {"socks=s:1080", "", "https://ostrel.app/", "DIRECT"},
        {"https=http://proxy.lan:3128/", "", "https://ostrel.app/", "PROXY proxy.lan:3128"},
        {"not a server;p:1", "", "https://ostrel.app/", "PROXY p:1"},
        {"p:123456", "", "https://ostrel.app/", "DIRECT"},
        {"  ", "", "https://ostrel.app/", "DIRECT"},
        {"p:8080", "", "https://127.0.0.1:9/", "DIRECT"},
        {"p:8080", "", "http://localhost/", "DIRECT"},
        {"p:8080", "*.local;<local>", "https://printer.local/", "DIRECT"},
        {"p:8080", "*.local;<local>", "https://router/", "DIRECT"},
        {"p:8080", "*.local;<local>", "https://local.example/", "PROXY p:8080"},
        {"p:8080", " *.OSTREL.app ", "https://www.ostrel.app/", "DIRECT"},
    };
    for (const ProxyCase& c : cases) {
        SystemProxy proxy{true, c.servers, c.bypass};
        EXPECT_EQ(proxy.forUrl(QUrl(c.url)), c.directive) << c.servers << " / " << c.bypass << " / " << c.url;
    }
    // The disabled flag wins over a server that would otherwise match.
    EXPECT_EQ((SystemProxy{false, "p:8080", ""}.forUrl(QUrl("https://ostrel.app/"))), "DIRECT");
}

TEST(SystemProxy, ReadsTheProxyVariables)
{
    const SystemProxy proxy = SystemProxy::fromValues({
        {"http_proxy", "http://a:1"},
        {"https_proxy", "http://b:2/"},
        {"no_proxy", "example.org, .lan,,"},
    });
    EXPECT_TRUE(proxy.enabled);
    EXPECT_EQ(proxy.forUrl(QUrl("http://ostrel.app/")), "PROXY a:1");
    EXPECT_EQ(proxy.forUrl(QUrl("https://ostrel.app/")), "PROXY b:2");
    EXPECT_EQ(proxy.forUrl(QUrl("http://example.org/")), "DIRECT");
    EXPECT_EQ(proxy.forUrl(QUrl("http://www.example.org/")), "DIRECT");
    EXPECT_EQ(proxy.forUrl(QUrl("http://badexample.org/")), "PROXY a:1");
    EXPECT_EQ(proxy.forUrl(QUrl("http://pos.lan/")), "DIRECT");

    EXPECT_FALSE(SystemProxy::fromValues({}).enabled);
    // A lone "*" turns the proxy off for the address even though a server is set.
    EXPECT_EQ(SystemProxy::fromValues({{"https_proxy", "p:3"}, {"no_proxy", "*"}}).forUrl(QUrl("https://ostrel.app/")), "DIRECT");
}

// The lower-case name wins when both are set.
TEST(SystemProxy, ReadsTheEnvironmentInEitherCase)
{
    qputenv("HTTPS_PROXY", "upper:1");
    const SystemProxy upper = SystemProxy::read();
    qputenv("https_proxy", "lower:2");
    const SystemProxy both = SystemProxy::read();
    // The variables are cleared before the checks, which shows that read() took their values and
    // keeps them from later tests.
    qunsetenv("HTTPS_PROXY");
    qunsetenv("https_proxy");
    EXPECT_EQ(upper.forUrl(QUrl("https://ostrel.app/")), "PROXY upper:1");
    EXPECT_EQ(both.forUrl(QUrl("https://ostrel.app/")), "PROXY lower:2");
    EXPECT_EQ(proxyOf("PROXY h:8").hostName(), "h");
    EXPECT_EQ(proxyOf("PROXY h:8").port(), 8);
    EXPECT_EQ(proxyOf("DIRECT").type(), QNetworkProxy::NoProxy);
}

} // namespace
} // namespace ostrel
