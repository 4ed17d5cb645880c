#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>

#include "platform/async/task.h"

class QNetworkAccessManager;

namespace qv::platform::updater {

struct FeedDownloadLimits {
  qint64 maxBytes = 1024 * 1024;
  std::chrono::milliseconds timeout{30000};
};

// Whether the updater may fetch from the address: https anywhere, http only
// on this machine (loopback).
bool isAllowedFeedUrl(const QUrl& url);

// The feed's bytes. Fails with UpdaterError: "insecure-feed" for an address
// isAllowedFeedUrl refuses, "feed-too-large" as soon as the declared or
// received size passes the cap, "timeout", "download-failed" for a failed
// request or an answer other than 200. Redirects are followed only within
// the same origin. The bytes are only ever read as a feed.
async::Task<QByteArray> downloadFeed(QUrl url, QNetworkAccessManager& network, FeedDownloadLimits limits = {});

}  // namespace qv::platform::updater
