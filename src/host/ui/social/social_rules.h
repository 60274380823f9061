#pragma once

#include "core/models/social.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

// The emoji of a sticker code; the code itself when it is not one of ours.
[[nodiscard]] QString stickerEmoji(const QString& code);
// What a message shows: its sticker's emoji, else its text.
[[nodiscard]] QString messageText(const ChatMessage& message);
// "Table {table} · {nickname}", or "Table {table}" without a nickname.
[[nodiscard]] QString tableWho(const QString& label, const QString& nickname);
// Where a reported message went: "everyone" or "table {table}".
[[nodiscard]] QString reportTarget(const ChatMessage& message);
// The one line under a thread's title: the newest message, "Staff: " in front of a reply.
[[nodiscard]] QString threadPreview(const ChatMessage& newest);

// The staff-thread messages grouped by table, each oldest first; the thread with the newest
// message first.
[[nodiscard]] std::vector<std::vector<ChatMessage>> staffThreads(const std::vector<ChatMessage>& messages);
// Guest messages of the thread staff have not seen yet.
[[nodiscard]] int unseenCount(const std::vector<ChatMessage>& thread);

// Blocked words as staff type them: split at commas, trimmed, empty parts dropped.
[[nodiscard]] QStringList blockedWordsFrom(const QString& text);
[[nodiscard]] QString blockedWordsText(const QStringList& words);

} // namespace ostrel
