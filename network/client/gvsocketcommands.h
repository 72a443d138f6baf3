#pragma once
// Command words of the messages between the programs and the server. Both
// sides compare a message's command with these texts exactly.
#include <QString>

namespace GvSocketCommand {

// Link test: the server answers with a text in msg; the client shows it.
inline const QString TestLink = QStringLiteral("terravex_data_testlink");
// Keep-alive after each connect and every tick; the server sends it back.
inline const QString Ping = QStringLiteral("terravex_data_ping");
// Echoed by the server unchanged.
inline const QString Mat = QStringLiteral("terravex_data_mat");
// A text for the server; no answer.
inline const QString Msg = QStringLiteral("terravex_data_msg");
// The client leaves; sent just before it closes; no answer.
inline const QString GoodBye = QStringLiteral("terravex_data_goodbye");
// Mesh request: zone data in array 0; the answer adds the geometry.
inline const QString Mesh = QStringLiteral("terravex_data_mesh");
// Upload of a material table to the shared library.
inline const QString MatToServer = QStringLiteral("terravex_data_matToserver");
// Names of the shared tables that contain strings item 0 (answer: variant 0).
inline const QString MatAskTitle = QStringLiteral("terravex_data_mat_askTitle");
// One shared table named in strings item 0 (answer: its file in array 0).
inline const QString MatAskMats = QStringLiteral("terravex_data_mat_askMats");

} // namespace GvSocketCommand
