#pragma once

inline constexpr const char* VERSIONE_GUI = "v23.2.1 Enterprise AI Quantitative ZENTARO";
