#include "net/Fetch.h"

#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

bool IsSuccess(const HttpResponse& response) {
    return response.complete && response.status == 200;
}

// Only a request that asked whether the document changed may be told it did not.
bool IsNotModified(const HttpRequest& request, const HttpResponse& response) {
    return response.complete && response.status == 304 && !request.ifChangedSince.empty();
}

// A classic HTTP client component raises for a failed connection and for an error status; a
// 2xx code other than 200 comes back without complaint.
bool ClientRaised(const HttpResponse& response) {
    return response.status < 200 || response.status >= 300;
}

void RefuseIfOverLimit(const HttpResponse& response, std::string_view url, std::size_t byteLimit) {
    if (response.overLimit) {
        throw ReadError(DocumentTooLargeText(url, byteLimit));
    }
}

}  // namespace

std::string DocumentTooLargeText(std::string_view url, std::size_t byteLimit) {
    return "Document larger than " + std::to_string(byteLimit) +
           " bytes refused: " + std::string(url);
}

FetchResult FetchDocument(HttpTransport& transport, const std::string& url,
                          std::optional<std::chrono::milliseconds> readTimeout,
                          std::size_t byteLimit) {
    FetchResult result;
    auto client = transport.NewClient();
    HttpRequest request;
    request.url = url;
    request.readTimeout = readTimeout;
    request.bodyLimit = byteLimit;
    HttpResponse response = client->Get(request);
    RefuseIfOverLimit(response, url, byteLimit);
    if (IsSuccess(response)) {
        result.ok = true;
        result.lines = ReadLines(response.body);
    }
    return result;
}

std::string AttemptFailedMessage(std::int32_t index) {
    // "与#" + index + "号主机通信失败,尝试连接下一台服务器!"
    return "\xD3\xEB#" + std::to_string(index) +
           "\xBA\xC5\xD6\xF7\xBB\xFA\xCD\xA8\xD0\xC5\xCA\xA7\xB0\xDC,"
           "\xB3\xA2\xCA\xD4\xC1\xAC\xBD\xD3\xCF\xC2\xD2\xBB\xCC\xA8\xB7\xFE\xCE\xF1\xC6\xF7!";
}

FetchResult FetchWithFailover(FailoverContext& context, std::string_view path,
                              const FailoverOptions& options) {
    FetchResult result;
    auto client = context.transport.NewClient();
    for (;;) {
        HttpRequest request;
        request.url = context.table.At(context.ServerIndex) + std::string(path);
        request.readTimeout = options.readTimeout;
        request.overallTimeout = options.overallTimeout;
        request.givesWayToInput = options.givesWayToInput;
        request.bodyLimit = options.byteLimit;
        // A document over its bound is no response (status 0): the client gave the attempt
        // up, as for any other broken answer, and the next base URL is tried.
        if (options.validatorsFor) {
            request.ifChangedSince = options.validatorsFor(request.url);
        }
        HttpResponse response = client->Get(request);
        if (IsNotModified(request, response)) {
            result.ok = true;
            result.notModified = true;
            result.url = request.url;
            return result;
        }
        if (ClientRaised(response) && options.reportEachAttempt) {
            context.messages.ShowMessage(AttemptFailedMessage(context.ServerIndex));
        }
        if (IsSuccess(response)) {
            result.ok = true;
            result.lines = ReadLines(response.body);
            result.url = request.url;
            result.validators = response.validators;
            result.date = response.date;
            return result;
        }
        if (context.ServerIndex >= ServerTable::kCount - 1) {
            context.messages.ShowMessage(options.finalMessage);
            context.lifetime.EndProgram();
            return result;
        }
        ++context.ServerIndex;
    }
}

}  // namespace kestrova
