// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: keeps of a Qt translation file (.qm) only the messages of the named contexts
// (the classes whose texts the program can show), with the file's language and plural rules,
// and writes them as a translation file again. Exits 1 when the file cannot be read as a
// translation, or when a named context has no message in it.
// Usage: kalorina_qtcatalog <in.qm> <out.qm> <context>...
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdio>
#include <optional>

namespace {

// The file's parts: a 16-byte mark, then blocks, each a tag byte, a 32-bit big-endian length
// and its bytes.
constexpr unsigned char kMark[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                     0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
enum Block : unsigned char {
  kContexts = 0x2f,  // a look-up table of the contexts; optional, not written again
  kHashes = 0x42,    // (hash of the source text, offset of its message), sorted by hash
  kMessages = 0x69,
  kPluralRules = 0x88,
  kDependencies = 0x96,
  kLanguage = 0xa7,
};
// A message's parts, each a tag byte and (but for the end) what follows it.
enum Part : unsigned char {
  kEnd = 1,
  kSourceText16 = 2,
  kTranslation = 3,
  kContext16 = 4,
  kObsolete1 = 5,  // 4 bytes
  kSourceText = 6,
  kContext = 7,
  kComment = 8,
};

quint32 Read32(const QByteArray& data, qsizetype at) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.constData() + at);
  return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}
void Append32(QByteArray& out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xff));
}

// One message: its bytes and its context; nothing when it cannot be read.
struct Message {
  QByteArray Bytes;
  QByteArray Context;
};
std::optional<Message> ReadMessage(const QByteArray& messages, qsizetype at) {
  Message message;
  qsizetype p = at;
  while (p < messages.size()) {
    const auto part = static_cast<unsigned char>(messages[p++]);
    if (part == kEnd) {
      message.Bytes = messages.mid(at, p - at);
      return message;
    }
    if (part == kObsolete1) {
      p += 4;
      continue;
    }
    if (part != kSourceText16 && part != kTranslation && part != kContext16 &&
        part != kSourceText && part != kContext && part != kComment)
      return std::nullopt;
    if (p + 4 > messages.size()) return std::nullopt;
    quint32 length = Read32(messages, p);
    p += 4;
    if (length == 0xffffffffu) length = 0;  // a null translation
    if (length > quint32(messages.size() - p)) return std::nullopt;
    if (part == kContext) message.Context = messages.mid(p, length);
    p += length;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kalorina_qtcatalog <in.qm> <out.qm> <context>...\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QByteArray file = in.readAll();
  if (file.size() < 16 ||
      !file.startsWith(QByteArray::fromRawData(reinterpret_cast<const char*>(kMark), 16))) {
    std::fprintf(stderr, "%s is not a Qt translation file\n", argv[1]);
    return 1;
  }
  QHash<unsigned char, QByteArray> blocks;
  for (qsizetype p = 16; p < file.size();) {
    if (p + 5 > file.size()) return 1;
    const auto tag = static_cast<unsigned char>(file[p]);
    const quint32 length = Read32(file, p + 1);
    if (length > quint32(file.size() - p - 5)) {
      std::fprintf(stderr, "%s is cut short\n", argv[1]);
      return 1;
    }
    blocks.insert(tag, file.mid(p + 5, length));
    p += 5 + length;
  }
  const QByteArray hashes = blocks.value(kHashes), messages = blocks.value(kMessages);
  if (hashes.isEmpty() || messages.isEmpty() || hashes.size() % 8 != 0) {
    std::fprintf(stderr, "%s holds no messages\n", argv[1]);
    return 1;
  }

  QSet<QByteArray> wanted, found;
  for (int i = 3; i < argc; ++i) wanted.insert(QByteArray(argv[i]));
  // The messages kept, in the order of the hash table, each written once.
  QByteArray keptMessages, keptHashes;
  QHash<quint32, quint32> moved;  // old offset, new offset
  for (qsizetype h = 0; h < hashes.size(); h += 8) {
    const quint32 offset = Read32(hashes, h + 4);
    auto to = moved.constFind(offset);
    if (to == moved.cend()) {
      const std::optional<Message> message = ReadMessage(messages, offset);
      if (!message) {
        std::fprintf(stderr, "%s: a message cannot be read\n", argv[1]);
        return 1;
      }
      if (!wanted.contains(message->Context)) continue;
      found.insert(message->Context);
      to = moved.insert(offset, quint32(keptMessages.size()));
      keptMessages += message->Bytes;
    }
    Append32(keptHashes, Read32(hashes, h));
    Append32(keptHashes, *to);
  }
  for (const QByteArray& context : wanted) {
    if (!found.contains(context)) {
      std::fprintf(stderr, "%s has no message of %s\n", argv[1], context.constData());
      return 1;
    }
  }

  QByteArray out(reinterpret_cast<const char*>(kMark), 16);
  auto block = [&out](unsigned char tag, const QByteArray& bytes) {
    out.append(char(tag));
    Append32(out, quint32(bytes.size()));
    out += bytes;
  };
  if (blocks.contains(kLanguage)) block(kLanguage, blocks.value(kLanguage));
  if (blocks.contains(kDependencies)) block(kDependencies, blocks.value(kDependencies));
  block(kHashes, keptHashes);
  block(kMessages, keptMessages);
  if (blocks.contains(kPluralRules)) block(kPluralRules, blocks.value(kPluralRules));
  QFile result(QString::fromLocal8Bit(argv[2]));
  if (!result.open(QIODevice::WriteOnly) || result.write(out) != out.size()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
