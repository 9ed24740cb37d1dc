#pragma once

namespace gameserver {

class GameServer;

// The mail box and chat procedures. "ReadMessages", "ClaimMessages" and
// "DeleteMessages" take {"message_ids": [...]} and act on the caller's own
// notifications only: the read and claim marks (with their times, by the
// server's clock) are written into the stored content, and anyone else's ids
// are passed over. "ReceiveRandomInGameMails" (tests only) stores and pushes
// "count" in-game mails to the caller. "RemoveChannelMessages" removes the
// caller's own chat messages; one of anyone else's refuses the whole call
// with "13500".
void AddMailRpcs(GameServer& server);

}  // namespace gameserver
