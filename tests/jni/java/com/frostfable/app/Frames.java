package com.frostfable.app;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * Frames read back from the phone's GL context, compared as the browser
 * tests compare screenshots: the mean difference per colour channel (0..255)
 * and the share of pixels whose largest channel difference is above 48.
 */
final class Frames {
  private static final int FAR = 48;

  private Frames() {}

  record Difference(double mean, double farShare) {
    /** The same frame: a few edge pixels apart, nothing more. */
    boolean same() {
      return mean < 1.0 && farShare < 0.002;
    }

    @Override
    public String toString() {
      return String.format("mean %.3f, far %.4f", mean, farShare);
    }
  }

  /** RGBA (top row first) against RGBA. */
  static Difference compare(byte[] a, byte[] b) {
    long sum = 0;
    long far = 0;
    for (int i = 0; i < a.length; i += 4) {
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        int d = Math.abs((a[i + c] & 0xff) - (b[i + c] & 0xff));
        sum += d;
        most = Math.max(most, d);
      }
      if (most > FAR) ++far;
    }
    long n = a.length / 4;
    return new Difference(sum / (n * 3.0), far / (double) n);
  }

  /** A PNG's pixels as RGBA, top row first. */
  static byte[] readPng(File file, int width, int height) throws IOException {
    BufferedImage image = ImageIO.read(file);
    if (image == null || image.getWidth() != width || image.getHeight() != height) {
      throw new IOException(file + " is not a " + width + " x " + height + " picture");
    }
    byte[] out = new byte[width * height * 4];
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int argb = image.getRGB(x, y);
        int i = (y * width + x) * 4;
        out[i] = (byte) (argb >> 16);
        out[i + 1] = (byte) (argb >> 8);
        out[i + 2] = (byte) argb;
        out[i + 3] = (byte) (argb >>> 24);
      }
    }
    return out;
  }

  /** Keeps a frame as a PNG, for a person to look at. */
  static void writePng(byte[] rgba, int width, int height, File file) throws IOException {
    BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int i = (y * width + x) * 4;
        image.setRGB(x, y, (rgba[i] & 0xff) << 16 | (rgba[i + 1] & 0xff) << 8 | (rgba[i + 2] & 0xff));
      }
    }
    ImageIO.write(image, "png", file);
  }
}
