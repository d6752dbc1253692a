/* A plain word-frequency counter in C, the yardstick for the benchmarks:
 * reads the whole input, splits it at ASCII blanks, folds A to Z, counts in
 * a fixed-size open-addressing hash table (FNV-1a), then sorts the distinct
 * words by count, most frequent first, and prints "count word" lines.
 *
 *   cc -O2 -o wordfreq wordfreq.c && ./wordfreq FILE
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define TABLE_BITS 23 /* 8 M slots: room for 4 M distinct words */
#define TABLE_SIZE (1u << TABLE_BITS)

struct slot {
    const char *word; /* folded copy; NULL when free */
    uint32_t length;
    uint64_t count;
};

static int by_count(const void *a, const void *b) {
    const struct slot *x = a, *y = b;
    if (x->count != y->count) return x->count < y->count ? 1 : -1;
    return 0;
}

static int is_blank(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: wordfreq FILE\n");
        return 2;
    }
    FILE *in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    fseek(in, 0, SEEK_END);
    long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    char *text = malloc((size_t)size + 1);
    if (!text || fread(text, 1, (size_t)size, in) != (size_t)size) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    fclose(in);

    struct slot *table = calloc(TABLE_SIZE, sizeof *table);
    size_t distinct = 0;
    for (long i = 0; i < size;) {
        while (i < size && is_blank((unsigned char)text[i])) ++i;
        if (i >= size) break;
        char *start = text + i;
        uint64_t hash = 14695981039346656037ull;
        while (i < size && !is_blank((unsigned char)text[i])) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') text[i] = c = (char)(c | 0x20); /* fold in place */
            hash = (hash ^ (unsigned char)c) * 1099511628211ull;
            ++i;
        }
        uint32_t length = (uint32_t)(text + i - start);
        for (uint32_t s = (uint32_t)hash & (TABLE_SIZE - 1);; s = (s + 1) & (TABLE_SIZE - 1)) {
            if (!table[s].word) {
                table[s].word = start;
                table[s].length = length;
                table[s].count = 1;
                ++distinct;
                break;
            }
            if (table[s].length == length && memcmp(table[s].word, start, length) == 0) {
                ++table[s].count;
                break;
            }
        }
    }

    size_t n = 0;
    for (size_t s = 0; s < TABLE_SIZE; ++s) {
        if (table[s].word) table[n++] = table[s];
    }
    qsort(table, n, sizeof *table, by_count);
    for (size_t k = 0; k < n; ++k) {
        printf("%llu %.*s\n", (unsigned long long)table[k].count, (int)table[k].length, table[k].word);
    }
    (void)distinct;
    return 0;
}
