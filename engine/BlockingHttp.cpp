/*
 * Runs one libcurl easy transfer per call and blocks until it ends, reporting the outcome in a
 * Result. Both requests take the same path: global set-up, a new handle with the common options,
 * the transfer, then finish to fill in status and error. get streams the body to the caller's
 * sink, while postMultipart first checks its files, builds a form and gathers headers and body as
 * strings.
 */
#include "engine/BlockingHttp.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
// Held inside a function so that it exists before its first use, whichever of shared and setShared
// comes first.
std::unique_ptr<BlockingHttp>& sharedSlot()
{
    static std::unique_ptr<BlockingHttp> slot;
    return slot;
}

// Global set-up has to come before the first handle; call_once runs it a single time and makes
// concurrent callers wait until it is done.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t toSink(char* data, size_t size, size_t count, void* user)
{
    const auto* sink = static_cast<const BlockingHttp::ChunkSink*>(user);
    const size_t bytes = size * count;
    // Anything but the full count makes libcurl end the transfer with a write error.
    return (*sink)(data, bytes) ? bytes : 0;
}

size_t toString(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void commonOptions(CURL* easy, const std::string& url, long timeoutSeconds, char* errorBuffer)
{
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Without this libcurl may use signals for time-outs, which is unsafe in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Limits the whole transfer, redirects included. To libcurl 0 means no limit here, so callers
    // must pass a positive number.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // Redirects are held to the same two schemes, so a server cannot send the transfer on to
    // another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

// Must run before the handle is cleaned up. A 404 reply still counts as completed, with status
// 404; a refused connection leaves status 0.
void finish(CURL* easy, CURLcode code, const char* errorBuffer, BlockingHttp::Result& result)
{
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.completed = code == CURLE_OK;
    if (!result.completed) {
        result.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
}

bool readable(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Opening a directory for reading can succeed too, so the type is checked as well.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}
} // namespace

BlockingHttp::FormPart BlockingHttp::FormPart::text(std::string name, std::string value)
{
    FormPart part;
    part.name = std::move(name);
    part.value = std::move(value);
    return part;
}

BlockingHttp::FormPart BlockingHttp::FormPart::file(std::string name, std::string path, std::string contentType)
{
    FormPart part;
    part.name = std::move(name);
    part.filePath = std::move(path);
    part.contentType = std::move(contentType);
    return part;
}

BlockingHttp& BlockingHttp::shared()
{
    std::unique_ptr<BlockingHttp>& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<BlockingHttp>();
    }
    return *slot;
}

// The previous helper is destroyed here, so a reference from shared must not be kept across this
// call. After a null helper, the next shared builds the default one.
void BlockingHttp::setShared(std::unique_ptr<BlockingHttp> helper) { sharedSlot() = std::move(helper); }

BlockingHttp::Result BlockingHttp::get(const std::string& url, long timeoutSeconds, const ChunkSink& sink)
{
    Result result;
    initCurlOnce();
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        result.error = "cannot create a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    commonOptions(easy, url, timeoutSeconds, errorBuffer);
    // Calling an empty std::function throws, so a missing sink is replaced by one that accepts and
    // drops each chunk.
    ChunkSink ignore = [](const char*, size_t) { return true; };
    const ChunkSink* target = sink ? &sink : &ignore;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &toSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, target);
    CURLcode code = curl_easy_perform(easy);
    finish(easy, code, errorBuffer, result);
    curl_easy_cleanup(easy);
    return result;
}

BlockingHttp::Result BlockingHttp::postMultipart(const std::string& url, const std::vector<FormPart>& parts, long timeoutSeconds)
{
    Result result;
    // Checked before any connection is made, so the error can name the part.
    for (const FormPart& part : parts) {
        if (!part.filePath.empty() && !readable(part.filePath)) {
            result.error = "cannot read the file of part " + part.name;
            return result;
        }
    }
    initCurlOnce();
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        result.error = "cannot create a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    commonOptions(easy, url, timeoutSeconds, errorBuffer);
    curl_mime* form = curl_mime_init(easy);
    curl_slist* noExpect = nullptr;
    bool built = form != nullptr;
    for (const FormPart& part : parts) {
        if (!built) {
            break;
        }
        curl_mimepart* field = curl_mime_addpart(form);
        built = field != nullptr && curl_mime_name(field, part.name.c_str()) == CURLE_OK;
        if (built && !part.filePath.empty()) {
            built = curl_mime_filedata(field, part.filePath.c_str()) == CURLE_OK;
            if (built && !part.contentType.empty()) {
                built = curl_mime_type(field, part.contentType.c_str()) == CURLE_OK;
            }
        } else if (built) {
            // Passing the size lets a value contain zero bytes.
            built = curl_mime_data(field, part.value.data(), part.value.size()) == CURLE_OK;
        }
    }
    if (!built) {
        result.error = "cannot build the form";
    } else {
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
        // No "Expect: 100-continue" round trip: send the form at once.
        noExpect = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, noExpect);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &toString);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result.headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &toString);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
        CURLcode code = curl_easy_perform(easy);
        finish(easy, code, errorBuffer, result);
    }
    // The form and the header list must outlive the transfer that points to them. Both free calls
    // accept null, which covers a form that could not be built.
    curl_easy_cleanup(easy);
    curl_mime_free(form);
    curl_slist_free_all(noExpect);
    return result;
}

} // namespace engine
