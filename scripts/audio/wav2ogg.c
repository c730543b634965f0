/* Encodes a 16-bit mono or stereo WAV into Ogg Vorbis (quality 0.3).
   Build: cc -O2 wav2ogg.c -o wav2ogg -lvorbisenc -lvorbis -logg -lm
   Usage: wav2ogg in.wav out.ogg */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vorbis/vorbisenc.h>

/* Assembles a little-endian value byte by byte, so host byte order does not matter: 44 AC 00 00
   gives 44100. The top byte is cast first because shifting a promoted int of 128 or more by 24
   would overflow. */
static unsigned u32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (unsigned)p[3] << 24; }

int main(int argc, char **argv) {
  if (argc != 3) { fprintf(stderr, "usage: wav2ogg in.wav out.ogg\n"); return 2; }
  FILE *in = fopen(argv[1], "rb");
  if (!in) { perror(argv[1]); return 1; }
  fseek(in, 0, SEEK_END);
  long size = ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char *buf = malloc((size_t)size);
  if (!buf || fread(buf, 1, (size_t)size, in) != (size_t)size) { fprintf(stderr, "read failed\n"); return 1; }
  fclose(in);
  /* The size test comes first so that neither memcmp reads past a very short buffer. */
  if (size < 12 || memcmp(buf, "RIFF", 4) || memcmp(buf + 8, "WAVE", 4)) { fprintf(stderr, "not a WAV\n"); return 1; }
  int channels = 0, rate = 0, bits = 0;
  const unsigned char *data = NULL;
  unsigned dataLen = 0;
  /* Walks the chunks after the 12-byte RIFF header, each a 4-byte id, a 4-byte length and a body.
     Unknown chunks are skipped. The walk stops at "data", so "fmt " has to come before it or the
     format fields stay 0 and the file is rejected below. */
  for (long pos = 12; pos + 8 <= size;) {
    unsigned len = u32(buf + pos + 4);
    if (!memcmp(buf + pos, "fmt ", 4)) {
      channels = buf[pos + 10] | buf[pos + 11] << 8;
      rate = (int)u32(buf + pos + 12);
      bits = buf[pos + 22] | buf[pos + 23] << 8;
    } else if (!memcmp(buf + pos, "data", 4)) {
      data = buf + pos + 8;
      dataLen = len;
      /* A length running past the end of the file is cut to what is there: size 1000, pos 36 and
         len 5000 leave 956 bytes. */
      if ((long)(pos + 8 + len) > size) dataLen = (unsigned)(size - pos - 8);
      break;
    }
    /* Chunk bodies are padded to an even length, so len 5 advances 14 bytes. */
    pos += 8 + len + (len & 1);
  }
  if (!data || bits != 16 || channels < 1 || channels > 2) { fprintf(stderr, "16-bit mono/stereo WAV expected\n"); return 1; }
  FILE *out = fopen(argv[2], "wb");
  if (!out) { perror(argv[2]); return 1; }

  vorbis_info vi; vorbis_comment vc; vorbis_dsp_state vd; vorbis_block vb;
  ogg_stream_state os; ogg_page og; ogg_packet op, hdr, hdrComm, hdrCode;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f)) { fprintf(stderr, "encoder init failed\n"); return 1; }
  vorbis_comment_init(&vc);
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  /* Only one logical stream is written, so a constant serial number is enough to tie its pages
     together. */
  ogg_stream_init(&os, 12345);
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrComm);
  ogg_stream_packetin(&os, &hdrCode);
  /* Flush, unlike pageout, emits pages that are not yet full. Vorbis needs this so that the first
     audio packet starts on a fresh page after the headers. */
  while (ogg_stream_flush(&os, &og)) { fwrite(og.header, 1, og.header_len, out); fwrite(og.body, 1, og.body_len, out); }

  /* Integer division drops a trailing partial frame: 4003 bytes of stereo make 1000 frames. */
  long frames = dataLen / (2 * channels), done = 0;
  int eos = 0;
  while (!eos) {
    long n = frames - done > 1024 ? 1024 : frames - done;
    if (n == 0) {
      /* A zero count marks the end of input. The encoder then flags its last packet, whose page
         sets eos below and ends the outer loop. */
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float **pcm = vorbis_analysis_buffer(&vd, (int)n);
      for (long i = 0; i < n; i++)
        for (int c = 0; c < channels; c++) {
          const unsigned char *s = data + ((done + i) * channels + c) * 2;
          /* The cast to short restores the sign: bytes 00 80 become -32768, hence -1.0. */
          pcm[c][i] = (short)(s[0] | s[1] << 8) / 32768.f;
        }
      vorbis_analysis_wrote(&vd, (int)n);
      done += n;
    }
    /* One write may complete no block or several, so everything ready is drained before more
       samples go in. */
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, NULL);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          fwrite(og.header, 1, og.header_len, out);
          fwrite(og.body, 1, og.body_len, out);
          if (ogg_page_eos(&og)) eos = 1;
        }
      }
    }
  }
  ogg_stream_clear(&os); vorbis_block_clear(&vb); vorbis_dsp_clear(&vd); vorbis_comment_clear(&vc); vorbis_info_clear(&vi);
  fclose(out);
  free(buf);
  return 0;
}
