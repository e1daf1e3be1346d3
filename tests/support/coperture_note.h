// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The smallest covering designs known C(v, k, t) for v = 6..20, k = 3..6, t = 2, 3: tickets of
// k numbers such that any t of the v numbers lie in one of them ("ambo/terno se escono t").
// `limite` is Schönheim's bound as the published table states it; `ottimo` marks the sizes
// proven optimal (for those the bound column repeats the size).

#include <array>

namespace quirenza::prova {

// One row of the table: v numbers played, tickets of k numbers, every t of the v covered, the
// ticket count of the best known design, the lower bound, and whether that count is proven
// optimal. In every row marked false the bound lies strictly below the size, and in every row
// marked true it equals it.
struct CoperturaNota {
    int v, k, t, dimensione, limite;
    bool ottimo;
};

// 103 rows, ordered by v, then t, then k: seven per v from 7 to 20, and five for v = 6, which
// lacks k = 6; t = 3 appears only with k of 4 or more. For t = 2 the bound is ceil(v/k *
// ceil((v-1)/(k-1))): for {7, 4, 2, 5, 4, false} that is ceil(7/4 * 2) = 4, one below the five
// tickets known. For t = 3, {10, 5, 3} gives ceil(10/5 * ceil(9/4 * ceil(8/3))) = ceil(2 * 7) =
// 14.
inline constexpr CoperturaNota COPERTURE_NOTE[] = {
    {6, 3, 2, 6, 6, true},       {6, 4, 2, 3, 3, true},       {6, 5, 2, 3, 3, true},
    {6, 4, 3, 6, 6, true},       {6, 5, 3, 4, 4, true},       {7, 3, 2, 7, 7, true},
    {7, 4, 2, 5, 4, false},      {7, 5, 2, 3, 3, true},       {7, 6, 2, 3, 3, true},
    {7, 4, 3, 12, 12, true},     {7, 5, 3, 5, 5, true},       {7, 6, 3, 4, 4, true},
    {8, 3, 2, 11, 11, true},     {8, 4, 2, 6, 6, true},       {8, 5, 2, 4, 4, true},
    {8, 6, 2, 3, 3, true},       {8, 4, 3, 14, 14, true},     {8, 5, 3, 8, 7, false},
    {8, 6, 3, 4, 4, true},       {9, 3, 2, 12, 12, true},     {9, 4, 2, 8, 7, false},
    {9, 5, 2, 5, 4, false},      {9, 6, 2, 3, 3, true},       {9, 4, 3, 25, 25, true},
    {9, 5, 3, 12, 11, false},    {9, 6, 3, 7, 6, false},      {10, 3, 2, 17, 17, true},
    {10, 4, 2, 9, 8, false},     {10, 5, 2, 6, 6, true},      {10, 6, 2, 4, 4, true},
    {10, 4, 3, 30, 30, true},    {10, 5, 3, 17, 14, false},   {10, 6, 3, 10, 7, false},
    {11, 3, 2, 19, 19, true},    {11, 4, 2, 11, 11, true},    {11, 5, 2, 7, 7, true},
    {11, 6, 2, 6, 4, false},     {11, 4, 3, 47, 47, true},    {11, 5, 3, 20, 18, false},
    {11, 6, 3, 11, 11, true},    {12, 3, 2, 24, 24, true},    {12, 4, 2, 12, 12, true},
    {12, 5, 2, 9, 8, false},     {12, 6, 2, 6, 6, true},      {12, 4, 3, 57, 57, true},
    {12, 5, 3, 29, 27, false},   {12, 6, 3, 15, 14, false},   {13, 3, 2, 26, 26, true},
    {13, 4, 2, 13, 13, true},    {13, 5, 2, 10, 8, false},    {13, 6, 2, 7, 7, true},
    {13, 4, 3, 78, 78, true},    {13, 5, 3, 35, 32, false},   {13, 6, 3, 21, 18, false},
    {14, 3, 2, 33, 33, true},    {14, 4, 2, 18, 18, true},    {14, 5, 2, 12, 12, true},
    {14, 6, 2, 7, 7, true},      {14, 4, 3, 91, 91, true},    {14, 5, 3, 46, 37, false},
    {14, 6, 3, 25, 19, false},   {15, 3, 2, 35, 35, true},    {15, 4, 2, 19, 19, true},
    {15, 5, 2, 13, 12, false},   {15, 6, 2, 10, 8, false},    {15, 4, 3, 125, 124, false},
    {15, 5, 3, 59, 54, false},   {15, 6, 3, 32, 30, false},   {16, 3, 2, 43, 43, true},
    {16, 4, 2, 20, 20, true},    {16, 5, 2, 15, 13, false},   {16, 6, 2, 10, 8, false},
    {16, 4, 3, 140, 140, true},  {16, 5, 3, 71, 61, false},   {16, 6, 3, 40, 32, false},
    {17, 3, 2, 46, 46, true},    {17, 4, 2, 26, 26, true},    {17, 5, 2, 16, 14, false},
    {17, 6, 2, 12, 12, true},    {17, 4, 3, 185, 183, false}, {17, 5, 3, 68, 68, true},
    {17, 6, 3, 49, 37, false},   {18, 3, 2, 54, 54, true},    {18, 4, 2, 27, 27, true},
    {18, 5, 2, 18, 18, true},    {18, 6, 2, 12, 12, true},    {18, 4, 3, 215, 207, false},
    {18, 5, 3, 103, 94, false},  {18, 6, 3, 59, 42, false},   {19, 3, 2, 57, 57, true},
    {19, 4, 2, 31, 29, false},   {19, 5, 2, 19, 19, true},    {19, 6, 2, 15, 13, false},
    {19, 4, 3, 263, 257, false}, {19, 5, 3, 122, 103, false}, {19, 6, 3, 71, 57, false},
    {20, 3, 2, 67, 67, true},    {20, 4, 2, 35, 35, true},    {20, 5, 2, 21, 20, false},
    {20, 6, 2, 16, 14, false},   {20, 4, 3, 285, 285, true},  {20, 5, 3, 145, 116, false},
    {20, 6, 3, 84, 64, false},
};

}  // namespace quirenza::prova
