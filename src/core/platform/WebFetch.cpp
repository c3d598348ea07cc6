#include "core/platform/WebFetch.h"

#include <QtGlobal>

namespace radovaru {

namespace {
WebFetcher* g_fetcher = nullptr;
}

WebFetcher& webFetcher()
{
    if (!g_fetcher)
        qFatal("radovaru: no WebFetcher installed");
    return *g_fetcher;
}

void setWebFetcher(WebFetcher* f) { g_fetcher = f; }

bool hasWebFetcher() { return g_fetcher != nullptr; }

std::string fetchErrorMessage(const FetchResult& r)
{
    switch (r.error) {
    case FetchError::None:
        return {};
    case FetchError::BadUrl:
        return "http:// または https:// で始まるページのアドレスを入力してください";
    case FetchError::NoNetwork:
        return "ページのサーバーに接続できません。" "\n" "ネットワークにつながっているか確かめてください";
    case FetchError::HostNotFound:
        return "ページのサーバーが見つかりません。" "\n" "アドレスとネットワークの接続を確かめてください";
    case FetchError::NotFound:
        return "ページが見つかりません（" + std::to_string(r.httpStatus) + "）。" "\n" "アドレスを確かめてください";
    case FetchError::HttpError:
        return "ページを読み込めません（サーバーの応答 " + std::to_string(r.httpStatus) + "）";
    case FetchError::Timeout:
        return "ページのサーバーが応答しないため読み込みを中止しました";
    case FetchError::TooLarge:
        return "ページが大きすぎるため読み込みを中止しました";
    case FetchError::TooManyRedirects:
        return "ページの転送が多すぎるため読み込みを中止しました";
    case FetchError::InsecureRedirect:
        return "暗号化されたページから暗号化されていないページへ転送されたため、読み込みを中止しました";
    case FetchError::Certificate:
        return "ページのサーバーの証明書を確認できないため、読み込みを中止しました。" "\n"
               "安全でない接続のおそれがあります";
    case FetchError::Cancelled:
        return "読み込みを中止しました";
    case FetchError::Other:
        return "ページを読み込めません";
    }
    return "ページを読み込めません";
}

} // namespace radovaru
