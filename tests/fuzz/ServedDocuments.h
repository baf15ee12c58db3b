#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "net/Fetch.h"
#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "tests/support/PlatformFakes.h"

namespace kestrova::fuzz {

// A transport that answers every GET from memory: a document's body with 200 when a path of
// it was given (keyed by the URL's end, "/qv/Page0.dat"), else 404. Bodies over the request's
// bound are refused as the real transport refuses them.
class ServedDocuments : public HttpTransport {
  public:
    void Serve(std::string path, std::string body) { bodies_[std::move(path)] = std::move(body); }
    void Withdraw(const std::string& path) { bodies_.erase(path); }

    std::unique_ptr<HttpClient> NewClient() override { return std::make_unique<Client>(bodies_); }

  private:
    using Bodies = std::map<std::string, std::string>;

    class Client : public HttpClient {
      public:
        explicit Client(const Bodies& bodies) : bodies_(bodies) {}
        HttpResponse Get(const HttpRequest& request) override {
            HttpResponse response;
            for (const auto& [path, body] : bodies_) {
                if (request.url.ends_with(path)) {
                    if (request.bodyLimit != 0 && body.size() > request.bodyLimit) {
                        response.overLimit = true;
                        return response;
                    }
                    response.status = 200;
                    response.complete = true;
                    response.body = body;
                    return response;
                }
            }
            response.status = 404;
            response.complete = true;
            return response;
        }

      private:
        const Bodies& bodies_;
    };

    Bodies bodies_;
};

// Everything a category load or a poll needs around the served documents.
struct FetchSurroundings {
    ServedDocuments documents;
    ServerTable table{"telecom.test", "netcom.test"};
    std::int32_t serverIndex = 0;
    testing::FakeMessages messages;
    testing::FakeLifetime lifetime;

    FailoverContext Context() { return {documents, table, serverIndex, messages, lifetime}; }
};

}  // namespace kestrova::fuzz
