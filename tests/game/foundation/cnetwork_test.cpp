/*
 * Checks the internet probe against sockets on the loopback interface, so the tests need no
 * outside network. Each test points the shared reachabilityUrl setting at a server that answers, a
 * port that refuses, a listener that stays silent or an address of the wrong kind, and then calls
 * HasInternet. The answering server needs its own thread, because HasInternet occupies the test's
 * thread until it has a result. The settings are process-wide, so the fixture saves them before
 * each test and puts them back afterwards.
 */
#include "game/foundation/cnetwork.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "engine/services/service_settings.h"

using engine::ServiceSettings;
using game::CNetwork;

namespace {

// A listening socket on a free loopback port.
class LocalSocket {
public:
    LocalSocket() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, which lets the system choose a free one; getsockname then
        // reads back which one it was.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
    }
    ~LocalSocket() { Close(); }
    void Close() {
        if (fd_ >= 0) close(fd_);
        // Forgetting the descriptor makes a second Close harmless: the destructor calls it again
        // after a test has closed the socket itself, and by then the number could belong to
        // another file.
        fd_ = -1;
    }
    // Accepts one connection, reads its request and answers with response.
    void AnswerOnce(std::string response) {
        // The response is copied into the thread, which may outlive this call. The thread also
        // uses this object, so Join has to run before the object is destroyed; destroying a
        // joinable std::thread ends the program.
        server_ = std::thread([this, response] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buf[2048];
            std::string request;
            // The request can arrive in several pieces, so reading goes on until the blank line
            // that ends the HTTP headers, or until the client closes or an error occurs.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            (void)!write(client, response.data(), response.size());
            close(client);
        });
    }
    void Join() {
        // Without the check, joining when AnswerOnce was not called would throw.
        if (server_.joinable()) server_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread server_;
};

class CNetworkTest : public ::testing::Test {
protected:
    void TearDown() override { ServiceSettings::SetCurrent(saved); }
    void UseAddress(const std::string& url) {
        ServiceSettings s = saved;
        s.reachabilityUrl = url;
        ServiceSettings::SetCurrent(s);
    }
    ServiceSettings saved = ServiceSettings::Current();
};

TEST_F(CNetworkTest, AnAnsweringServerMeansInternet) {
    struct Case {
        const char* name;
        const char* response;
        bool reachable;
    };
    // The status decides, not the body: a 204 without content counts as reachable, a complete 500
    // reply does not.
    const Case cases[] = {
        {"page", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", true},
        {"empty page", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", true},
        {"server error", "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSocket server;
        server.AnswerOnce(c.response);
        UseAddress(server.Url());
        EXPECT_EQ(CNetwork::HasInternet(), c.reachable);
        server.Join();
    }
}

TEST_F(CNetworkTest, ARefusedPortMeansNoInternet) {
    LocalSocket closed;
    const std::string url = closed.Url();
    // With the listener gone, nothing accepts on that port and the connection is refused at once.
    closed.Close();
    UseAddress(url);
    EXPECT_FALSE(CNetwork::HasInternet());
}

TEST_F(CNetworkTest, ASilentServerEndsInNoInternetInsteadOfWaitingForever) {
    LocalSocket silent;  // accepted by the kernel, never answered
    UseAddress(silent.Url());
    // Connecting succeeds here, so only a limit on the wait for the reply can bring this call to
    // an end.
    EXPECT_FALSE(CNetwork::HasInternet());
}

TEST_F(CNetworkTest, OnlyWebAddressesAreTried) {
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1"}) {
        UseAddress(url);
        EXPECT_FALSE(CNetwork::HasInternet()) << url;
    }
}

}  // namespace
